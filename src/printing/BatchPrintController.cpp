// The batch-print dialog (BatchPrintDialog) without its window: the five print parameters of the default printer
// (read-only), the record range, copies and parts, the confirmation with the number of sheets, and the result sheet.
#include "BatchPrintController.h"

#include "InstalledPrinters.h"
#include "PrinterSettings.h"
#include "SheetPlan.h"
#include "platform/Dialogs.h"

namespace mh::printing {

// A negative record count is held as zero, so the range then stays at 0..0 and sheetCount() gives
// 0.
BatchPrintController::BatchPrintController(const OpenBill& bill, int recordRows)
    : bill_(bill), recordRows_(qMax(0, recordRows)) {}

void BatchPrintController::load() {
  printers_ = InstalledPrinterNames();
  printerIndex_ = PreselectedPrinter(printers_);
  // The parameter rows are filled once from the chosen printer's stored settings; choice() reads
  // them back by position 0..4, so their order must match parameterNames().
  const PrinterSettings s = PrinterSettings::read(printer());
  // An offset that is not number text is shown as "0.0"; background and direction become the texts
  // "是"/"否" and "纵向"/"横向", which choice() compares back to booleans.
  parameters_ = {printer(), IsNumberText(s.offsetLeft) ? s.offsetLeft : QStringLiteral("0.0"),
                 IsNumberText(s.offsetTop) ? s.offsetTop : QStringLiteral("0.0"),
                 s.printBackground ? QStringLiteral("是") : QStringLiteral("否"),
                 s.turned ? QStringLiteral("纵向") : QStringLiteral("横向")};
  rangeItems_.clear();
  for (int i = 1; i <= recordRows_; ++i) rangeItems_.append(QStringLiteral("第%1条").arg(i));
  first_ = 0;
  // Indexes into rangeItems_: the whole range, first record to last, is chosen at the start.
  last_ = qMax(0, recordRows_ - 1);
  copies_ = 1;
  partItems_ = PartListItems(bill_.tpl);
  // A template that yields no part items still gets one entry, so partIndex_ 0 always names an
  // item.
  if (partItems_.isEmpty()) partItems_ = {QStringLiteral("共一联")};
  partIndex_ = 0;
}

QStringList BatchPrintController::parameterNames() const {
  return {QStringLiteral("打印机"), QStringLiteral("打印位置校准右偏移"), QStringLiteral("打印位置校准下偏移"),
          QStringLiteral("打印背景图"), QStringLiteral("打印方向")};
}

void BatchPrintController::setRange(int first, int last) {
  // Both ends are clamped to valid record indexes but not ordered: first may lie after last, and
  // firstRow()/lastRow() sort them.
  first_ = qBound(0, first, qMax(0, recordRows_ - 1));
  last_ = qBound(0, last, qMax(0, recordRows_ - 1));
}

qint64 BatchPrintController::sheetCount() const {
  // Records 5 down to 2 give |4 - 1| + 1 = 4.
  const qint64 records = recordRows_ == 0 ? 0 : qAbs(first_ - last_) + 1;
  // Item 0 of a list with more entries counts every other item as one part: with four items it is
  // 3. Any other choice is one part. So 4 records, 2 copies and item 0 of four give 24 sheets.
  const qint64 parts = partIndex_ == 0 && partItems_.size() > 1 ? partItems_.size() - 1 : 1;
  return records * copies_ * parts;
}

bool BatchPrintController::start() {
  const QString question =
      QStringList{QStringLiteral("请做好准备工作："),
                  QStringLiteral("1.连接好打印机") + printer() + QStringLiteral("、打开电源；"),
                  QStringLiteral("2.放好打印票据纸%1张。").arg(sheetCount()), QString(),
                  QStringLiteral("准备好后，如想继续，请点击“是”，开始批量打印！"),
                  QStringLiteral("否则，点击“否”放弃本次打印！")}
          .join(QStringLiteral("\r\n"));
  // The answer is kept: until it is yes, choice() hands back an empty PrintChoice.
  started_ = dialogs().askYesNo(question, QStringLiteral("请确认"));
  return started_;
}

PrintChoice BatchPrintController::choice() const {
  PrintChoice c;
  if (!started_) return c;
  c.printer = parameters_.value(0);
  c.offsetLeft = parameters_.value(1);
  c.offsetTop = parameters_.value(2);
  c.background = parameters_.value(3) == u"是";
  c.turned = parameters_.value(4) == u"纵向";
  c.copies = copies_;
  c.partItems = partItems_;
  c.partIndex = partIndex_;
  return c;
}

}  // namespace mh::printing
