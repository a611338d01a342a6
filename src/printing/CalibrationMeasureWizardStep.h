#pragma once
// Step 2 of the calibration wizard, a thin view over CalibrationController:
// takes the distances measured on the printed pattern and stores the
// printer's offsets.
#include <QDialog>

#include "CalibrationController.h"
#include "CalibrationStepSwitch.h"

class QComboBox;
class QPushButton;

namespace mh::printing {

class CalibrationDistanceEdit;

class CalibrationMeasureWizardStep : public QDialog {
  Q_OBJECT
 public:
  CalibrationMeasureWizardStep(CalibrationController& controller, CalibrationStepSwitch& steps,
                               QWidget* parent = nullptr);

  QComboBox* printerCombo = nullptr;
  CalibrationDistanceEdit* measuredLeftEdit = nullptr;
  CalibrationDistanceEdit* measuredTopEdit = nullptr;
  QPushButton* backButton = nullptr;
  QPushButton* finishButton = nullptr;

 public slots:
  void finishClicked();

 protected:
  // Every showing starts in the first box.
  void showEvent(QShowEvent* event) override;

 private:
  CalibrationController& controller_;
  CalibrationStepSwitch& steps_;
};

}  // namespace mh::printing
