#include "PrintingSession.h"

#include "BatchPrintController.h"
#include "BatchRun.h"
#include "FrmPGs.h"
#include "FrmPrt.h"
#include "FrmPrtBat.h"
#include "FrmXD.h"
#include "PrintPreview.h"
#include "common/Utilities.h"
#include "platform/Dialogs.h"

namespace mh::printing {

PrintingSession::PrintingSession(OpenBill& bill, PrintSources sources, PrintDialogController::Gate gate,
                                 QWidget* window)
    : bill_(bill), gate_(std::move(gate)), window_(window), routine_(bill, std::move(sources)) {
  routine_.setPrintDialog(
      [this](const SheetContent& preview, PrintChoice& choice) { return showPrintDialog(preview, choice); });
}

PrintingSession::~PrintingSession() {
  delete step1_.data();
  delete step2_.data();
}

PrintOutcome PrintingSession::printBill(qint32 record, int copies) {
  PrintOutcome outcome = routine_.PrintBill(record, copies);
  if (!outcome.message.isEmpty()) dialogs().error(outcome.message);
  return outcome;
}

bool PrintingSession::showPrintDialog(const SheetContent& preview, PrintChoice& choice) {
  PrintDialogController controller(bill_, gate_, [this]() { return askPageNumber(); }, &RandomBetween);
  controller.load();
  SheetRenderer renderer(bill_.tpl, routine_.sources().signature);
  FrmPrt dialog(controller, RenderPreview(renderer, preview), window_);
  printDialog_ = &dialog;
  dialog.exec();
  printDialog_ = nullptr;
  if (!controller.accepted()) return false;
  choice = controller.result();
  return true;
}

QString PrintingSession::askPageNumber() {
  // The print dialog steps aside: the question comes on its own.
  if (printDialog_) printDialog_->hide();
  if (!pages_) pages_ = std::make_unique<PageNumberController>();
  FrmPGs dialog(*pages_, window_);
  dialog.exec();
  const QString answer = pages_->startPageNo();
  // Without page numbers the dialog starts afresh next time; with them it
  // keeps the box ticked and the start number typed.
  if (answer.isEmpty()) pages_.reset();
  return answer;
}

void PrintingSession::batchPrint(int recordRows, const std::function<void(const QString&)>& status) {
  if (gate_ && !gate_(ProtectedAction::BatchPrint)) return;
  BatchPrintController controller(bill_, recordRows);
  controller.load();
  FrmPrtBat dialog(controller, window_);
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

void PrintingSession::showCalibrationWizard() {
  if (!step1_) {
    calibration_.loadStep1();
    step1_ = new FrmXD1(calibration_, routine_.sinkFactory(), window_);
    step1_->showStep2 = [this]() { showStep2(); };
    QObject::connect(step1_, &QDialog::rejected, [this]() { unloadStep1(); });
  }
  step1_->exec();
}

void PrintingSession::showStep2() {
  if (!step2_) {
    calibration_.loadStep2();
    step2_ = new FrmXD2(calibration_, window_);
    step2_->showStep1 = [this]() { showStep1Modeless(); };
    step2_->finished = [this]() {
      unloadStep1();
      unloadStep2();
    };
    QObject::connect(step2_, &QDialog::rejected, [this]() { unloadStep2(); });
  }
  step2_->show();
  step2_->raise();
  step2_->activateWindow();
}

void PrintingSession::showStep1Modeless() {
  if (!step1_) return;
  step1_->show();
  step1_->raise();
}

void PrintingSession::unloadStep1() {
  if (step1_) step1_->deleteLater();
  step1_ = nullptr;
  calibration_.unloadStep1();
}

void PrintingSession::unloadStep2() {
  if (step2_) step2_->deleteLater();
  step2_ = nullptr;
  calibration_.unloadStep2();
}

}  // namespace mh::printing
