#pragma once
// The calibration wizard as the main program runs it: its two steps over one
// CalibrationController, kept while the wizard is open. Step 1 is modal;
// step 2 comes beside it, and either step can go back to the other.
#include <QPointer>

#include "CalibrationController.h"
#include "PrintRoutine.h"
#include "CalibrationStepSwitch.h"

class QWidget;

namespace mh::printing {

class CalibrationMeasureWizardStep;
class CalibrationPrintWizardStep;

class CalibrationWizard : public CalibrationStepSwitch {
 public:
  // The test pattern goes to the sinks routine makes.
  CalibrationWizard(const PrintRoutine& routine, QWidget* window);
  ~CalibrationWizard() override;

  // Toolbar button 7.
  void show();

  void showMeasureStep() override;
  void showTestPrintStep() override;
  void finishWizard() override;

 private:
  void unloadStep1();
  void unloadStep2();

  const PrintRoutine& routine_;
  QWidget* window_;
  CalibrationController calibration_;
  QPointer<CalibrationPrintWizardStep> step1_;
  QPointer<CalibrationMeasureWizardStep> step2_;
};

}  // namespace mh::printing
