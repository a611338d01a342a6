#include "PrintingSession.h"

#include "BatchPrintController.h"
#include "BatchPrintDialog.h"
#include "BatchRun.h"
#include "PageNumberDialog.h"
#include "PrintDialog.h"
#include "PrintDialogController.h"
#include "PrintPreview.h"
#include "common/Utilities.h"
#include "platform/Dialogs.h"

namespace mh::printing {

PrintingSession::PrintingSession(OpenBill& bill, std::unique_ptr<PrintSources> sources, Gate gate, QWidget* window)
    : bill_(bill),
      gate_(std::move(gate)),
      window_(window),
      sources_(std::move(sources)),
      routine_(bill, *sources_),
      calibrationWizard_(routine_, window) {
  routine_.setPrintDialog(
      [this](const SheetContent& preview, PrintChoice& choice) { return showPrintDialog(preview, choice); });
}

PrintingSession::~PrintingSession() = default;

PrintOutcome PrintingSession::printBill(qint32 record, int copies) {
  PrintOutcome outcome = routine_.PrintBill(record, copies);
  if (!outcome.message.isEmpty()) dialogs().error(outcome.message);
  return outcome;
}

bool PrintingSession::showPrintDialog(const SheetContent& preview, PrintChoice& choice) {
  PrintDialogController controller(bill_, *this, &RandomBetween);
  controller.load();
  SheetRenderer renderer(bill_.tpl, routine_.signatures());
  PrintDialog dialog(controller, RenderPreview(renderer, preview), window_);
  printDialog_ = &dialog;
  dialog.exec();
  printDialog_ = nullptr;
  if (!controller.accepted()) return false;
  choice = controller.result();
  return true;
}

bool PrintingSession::allows(ProtectedAction action) { return !gate_ || gate_(action); }

QString PrintingSession::askPageNumber() {
  // The print dialog steps aside: the question comes on its own.
  if (printDialog_) printDialog_->hide();
  if (!pages_) pages_ = std::make_unique<PageNumberController>();
  PageNumberDialog dialog(*pages_, window_);
  dialog.exec();
  const QString answer = pages_->startPageNo();
  // Without page numbers the dialog starts afresh next time; with them it
  // keeps the box ticked and the start number typed.
  if (answer.isEmpty()) pages_.reset();
  return answer;
}

void PrintingSession::batchPrint(int recordRows, const std::function<void(const QString&)>& status) {
  if (!allows(ProtectedAction::BatchPrint)) return;
  BatchPrintController controller(bill_, recordRows);
  controller.load();
  BatchPrintDialog dialog(controller, window_);
  dialog.exec();
  if (!controller.started()) return;
  const Watermark watermark =
      PlaceWatermark(WatermarkText(), SheetRenderer(bill_.tpl).paperMm(), &RandomBetween);
  const QVector<BatchResultRow> rows = RunBatch(routine_, controller, watermark, [&](int row) {
    if (status) status(QStringLiteral("正打印第%1条记录..").arg(row));
  });
  if (status) status(QStringLiteral("批量打印任务完成！"));
  dialog.showResults(rows);
  dialog.exec();
}

void PrintingSession::showCalibrationWizard() { calibrationWizard_.show(); }

}  // namespace mh::printing
