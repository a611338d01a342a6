#pragma once
// The batch-print dialog (BatchPrintDialog) without its window: the five print
// parameters of the default printer (read-only), the record range, copies and
// parts, the confirmation with the number of sheets, and the result sheet.
#include <QString>
#include <QStringList>
#include <QVector>

#include "PrintChoice.h"
#include "billmodel/OpenBill.h"

namespace mh::printing {

inline constexpr int kMaxBatchCopies = 999;

struct BatchResultRow {
  int number = 0;    // 序号
  QString record;    // 记录: "第" + row + "条记录"
  QString result;    // 打印结果: BatchResultText of the record's print outcome
  QString reasons;   // why it was not printed (BatchResultReasons), "" = none
};

class BatchPrintController {
 public:
  BatchPrintController(const OpenBill& bill, int recordRows);

  // Printers (默认打印机 preselected), the parameter rows, the range, copies 1
  // and the part list ("共一联" for a bill of one part).
  void load();

  const QStringList& printers() const { return printers_; }
  QString printer() const { return printers_.value(printerIndex_); }
  // Rows 1..5 of the parameter grid: 项目 and 参数.
  QStringList parameterNames() const;
  const QStringList& parameters() const { return parameters_; }
  const QStringList& rangeItems() const { return rangeItems_; }
  int first() const { return first_; }
  int last() const { return last_; }
  void setRange(int first, int last);
  int copies() const { return copies_; }
  void setCopies(int copies) { copies_ = qBound(1, copies, kMaxBatchCopies); }
  const QStringList& partItems() const { return partItems_; }
  int partIndex() const { return partIndex_; }
  void choosePart(int index) { partIndex_ = index >= 0 && index < partItems_.size() ? index : 0; }

  // Sheets the batch prints: records times copies times parts.
  qint64 sheetCount() const;
  // "开始批量打印": asks for confirmation with the number of sheets; true =
  // start (the choice is ready), false = the user is back in the dialog.
  bool start();
  // "放弃".
  void cancel() { started_ = false; }
  bool started() const { return started_; }

  // The choice for the print routine; watermark placed by the caller.
  PrintChoice choice() const;
  // Grid rows first..last, smaller first.
  int firstRow() const { return qMin(first_, last_) + 1; }
  int lastRow() const { return qMax(first_, last_) + 1; }

 private:
  const OpenBill& bill_;
  int recordRows_;
  QStringList printers_;
  int printerIndex_ = -1;
  QStringList parameters_;
  QStringList rangeItems_;
  int first_ = 0;
  int last_ = 0;
  int copies_ = 1;
  QStringList partItems_;
  int partIndex_ = 0;
  bool started_ = false;
};

}  // namespace mh::printing
