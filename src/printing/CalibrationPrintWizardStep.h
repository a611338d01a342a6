#pragma once
// Step 1 of the calibration wizard, a thin view over CalibrationController:
// prints the test pattern on the chosen printer and takes the pattern's
// nominal distances.
#include <QDialog>

#include "CalibrationController.h"
#include "CalibrationStepSwitch.h"

class QComboBox;
class QPushButton;

namespace mh::printing {

class CalibrationDistanceEdit;

class CalibrationPrintWizardStep : public QDialog {
  Q_OBJECT
 public:
  CalibrationPrintWizardStep(CalibrationController& controller, CalibrationStepSwitch& steps,
                             const SheetSinkFactory& sinks, QWidget* parent = nullptr);

  QComboBox* printerCombo = nullptr;
  CalibrationDistanceEdit* nominalLeftEdit = nullptr;
  CalibrationDistanceEdit* nominalTopEdit = nullptr;
  QPushButton* printButton = nullptr;
  QPushButton* nextButton = nullptr;
  QPushButton* cancelButton = nullptr;

 public slots:
  void printClicked();
  void nextClicked();

 private:
  CalibrationController& controller_;
  CalibrationStepSwitch& steps_;
  const SheetSinkFactory& sinks_;
};

}  // namespace mh::printing
