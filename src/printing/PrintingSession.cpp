// Printing as the main program runs it: the print routine with its real dialogs, the batch print and the
// calibration wizard, with what must outlive one dialog.
#include "PrintingSession.h"

#include "BatchPrintController.h"
#include "BatchPrintDialog.h"
#include "BatchRun.h"
#include "PrintDialog.h"
#include "PrintDialogController.h"
#include "PrintPreview.h"
#include "common/Utilities.h"
#include "platform/Dialogs.h"

namespace mh::printing {

// Members are built in declaration order: sources_ is moved in before routine_ takes *sources_,
// and routine_ exists before calibrationWizard_ receives it.
PrintingSession::PrintingSession(OpenBill& bill, std::unique_ptr<PrintSources> sources, PermissionGate& gate,
                                 QWidget* window)
    : bill_(bill),
      window_(window),
      sources_(std::move(sources)),
      routine_(bill, *sources_),
      questions_(gate, window),
      calibrationWizard_(routine_, window) {}

PrintingSession::~PrintingSession() = default;

// A refusal from step 1 skips the print dialog, and closing the dialog gives notPrinted(0).
// Whatever message the outcome carries is shown once here, because neither step shows a box.
PrintOutcome PrintingSession::printShownRecord() {
  const PrintRoutine::PreparedShownRecord prepared = routine_.prepareShownRecord();
  PrintOutcome outcome;
  if (prepared.refusal) {
    outcome = *prepared.refusal;
  } else if (const std::optional<PrintChoice> choice = askPrintChoice(prepared.sheet)) {
    outcome = routine_.printShownRecord(prepared.sheet, *choice);
  } else {
    outcome = PrintOutcome::notPrinted(0);
  }
  if (!outcome.message.isEmpty()) dialogs().error(outcome.message);
  return outcome;
}

// The preview gets its own renderer over the routine's signatures, not the job renderer. The
// dialog is registered with questions_ only while exec() runs, so no question reaches a destroyed
// dialog.
std::optional<PrintChoice> PrintingSession::askPrintChoice(const SheetContent& sheet) {
  PrintDialogController controller(bill_, questions_, &RandomBetween);
  controller.load();
  SheetRenderer renderer(bill_.tpl, &routine_.signatures());
  PrintDialog dialog(controller, RenderPreview(renderer, sheet), window_);
  questions_.setPrintDialog(&dialog);
  dialog.exec();
  questions_.setPrintDialog(nullptr);
  if (!controller.accepted()) return std::nullopt;
  return controller.result();
}

// The permission gate comes first. A batch dialog that was closed without starting returns without
// printing anything.
void PrintingSession::batchPrint(int recordRows, const std::function<void(const QString&)>& status) {
  if (!questions_.allows(ProtectedAction::BatchPrint)) return;
  BatchPrintController controller(bill_, recordRows);
  controller.load();
  BatchPrintDialog dialog(controller, window_);
  dialog.exec();
  if (!controller.started()) return;
  // The batch loads each record into the blocks: typing not saved would be
  // lost without a word.
  if (routine_.typingUnsaved() &&
      !dialogs().askYesNo(QStringLiteral("当前明细记录尚未保存，批量打印将放弃这些修改。\r\n仍要批量打印吗？")))
    return;
  // The watermark's place is drawn once, so every record of the batch gets the same position.
  const Watermark watermark =
      PlaceWatermark(WatermarkText(), SheetRenderer(bill_.tpl).paperMm(), &RandomBetween);
  const QVector<BatchResultRow> rows = RunBatch(routine_, controller, watermark, [&](int row) {
    if (status) status(QStringLiteral("正打印第%1条记录..").arg(row));
  });
  if (status) status(QStringLiteral("批量打印任务完成！"));
  // The same dialog is reopened to show the per-row results.
  dialog.showResults(rows);
  dialog.exec();
}

void PrintingSession::showCalibrationWizard() { calibrationWizard_.show(); }

}  // namespace mh::printing
