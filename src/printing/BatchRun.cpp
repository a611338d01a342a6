// The batch loop behind the record toolbar's batch button: every record of the chosen range loaded into the blocks and
// put through printStoredRecord, one after the other, a result per record, never stopping on a failure.
#include "BatchRun.h"

namespace mh::printing {

QString BatchResultText(const PrintOutcome& outcome) {
  switch (outcome.status) {
    case PrintOutcome::Status::Printed:
      return QStringLiteral("成功");
    case PrintOutcome::Status::Failed:
      return outcome.failure;
    case PrintOutcome::Status::NotPrinted:
      break;
  }
  return QString::number(outcome.record);
}

QString BatchResultReasons(const PrintOutcome& outcome) {
  if (outcome.status != PrintOutcome::Status::NotPrinted) return QString();
  // The recomputation's problems on one line.
  return outcome.failure.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).join(u' ');
}

QVector<BatchResultRow> RunBatch(PrintRoutine& routine, const BatchPrintController& dialog,
                                 const Watermark& watermark, const std::function<void(int row)>& progress) {
  PrintChoice choice = dialog.choice();
  choice.watermark = watermark;
  routine.setBatchChoice(choice);
  // One job: one renderer for every record; records are read one at a time.
  routine.beginJob(dialog.lastRow());
  QVector<BatchResultRow> rows;
  for (int r = dialog.firstRow(); r <= dialog.lastRow(); ++r) {
    // The window follows the batch: the record goes into the blocks, so
    // they hold the range's last record at the end.
    routine.showStoredRecord(r);
    if (progress) progress(r);
    const PrintOutcome outcome = routine.printStoredRecord(r, choice.copies);
    rows.append({r - dialog.firstRow() + 1, QStringLiteral("第%1条记录").arg(r), BatchResultText(outcome),
                 BatchResultReasons(outcome)});
  }
  routine.endJob();
  routine.setBatchChoice(PrintChoice{});
  return rows;
}

}  // namespace mh::printing
