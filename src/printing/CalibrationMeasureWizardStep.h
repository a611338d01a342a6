#pragma once
// Step 2 of the calibration wizard, a thin view over CalibrationController:
// takes the distances measured on the printed pattern and stores the
// printer's offsets.
#include <QDialog>

#include "CalibrationController.h"
#include "CalibrationStepSwitch.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace mh::printing {

class CalibrationMeasureWizardStep : public QDialog {
  Q_OBJECT
 public:
  CalibrationMeasureWizardStep(CalibrationController& controller, CalibrationStepSwitch& steps,
                               QWidget* parent = nullptr);

  QComboBox* printerCombo = nullptr;
  QLineEdit* measuredLeftEdit = nullptr;
  QLineEdit* measuredTopEdit = nullptr;
  QPushButton* backButton = nullptr;
  QPushButton* finishButton = nullptr;

 public slots:
  void finishClicked();

 protected:
  // Enter in a distance box moves on to the next box and is not passed to
  // the dialog: only 完成 finishes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CalibrationController& controller_;
  CalibrationStepSwitch& steps_;
};

}  // namespace mh::printing
