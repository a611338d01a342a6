// The calibration wizard as the main program runs it: its two steps over one CalibrationController, kept while the
// wizard is open.
#include "CalibrationWizard.h"

#include "CalibrationMeasureWizardStep.h"
#include "CalibrationPrintWizardStep.h"

namespace mh::printing {

CalibrationWizard::CalibrationWizard(const PrintRoutine& routine, QWidget* window)
    : routine_(routine), window_(window) {}

CalibrationWizard::~CalibrationWizard() {
  // QPointer's data is null for a step already deleted, and deleting null does nothing.
  delete step1_.data();
  delete step2_.data();
}

void CalibrationWizard::show() {
  // The controller loads step 1 and the dialog is built only when no step 1 exists; rejecting
  // unloads both, so the next show starts afresh.
  if (!step1_) {
    calibration_.loadStep1();
    step1_ = new CalibrationPrintWizardStep(calibration_, *this, routine_.sinkFactory(), window_);
    QObject::connect(step1_, &QDialog::rejected, [this]() { unloadStep1(); });
  }
  step1_->exec();
}

void CalibrationWizard::showMeasureStep() {
  if (!step2_) {
    calibration_.loadStep2();
    step2_ = new CalibrationMeasureWizardStep(calibration_, *this, window_);
    QObject::connect(step2_, &QDialog::rejected, [this]() { unloadStep2(); });
  }
  // A second 下一步 reuses step 2 with its typed values, and show, raise and activate bring it
  // forward.
  step2_->show();
  step2_->raise();
  step2_->activateWindow();
}

void CalibrationWizard::showTestPrintStep() {
  if (!step1_) return;
  step1_->show();
  step1_->raise();
}

void CalibrationWizard::finishWizard() {
  unloadStep1();
  unloadStep2();
}

void CalibrationWizard::unloadStep1() {
  // deleteLater is used because this runs from the step's own rejected signal or button click.
  if (step1_) step1_->deleteLater();
  step1_ = nullptr;
  calibration_.unloadStep1();
}

void CalibrationWizard::unloadStep2() {
  if (step2_) step2_->deleteLater();
  step2_ = nullptr;
  calibration_.unloadStep2();
}

}  // namespace mh::printing
