#include "BatchRun.h"

namespace mh::printing {

QVector<BatchResultRow> RunBatch(PrintRoutine& routine, const BatchPrintController& dialog,
                                 const Watermark& watermark, const std::function<void(int row)>& progress) {
  PrintChoice choice = dialog.choice();
  choice.watermark = watermark;
  routine.setBatchChoice(choice);
  // One job: one renderer for every record; records are read one at a time.
  routine.beginJob();
  QVector<BatchResultRow> rows;
  for (int r = dialog.firstRow(); r <= dialog.lastRow(); ++r) {
    if (progress) progress(r);
    qint16 copies = qint16(choice.copies);
    const QString result = routine.PrintBill(r, copies);
    rows.append({r - dialog.firstRow() + 1, QStringLiteral("第%1条记录").arg(r),
                 result.isEmpty() ? QStringLiteral("成功") : result});
  }
  routine.endJob();
  routine.setBatchChoice(PrintChoice{});
  return rows;
}

}  // namespace mh::printing
