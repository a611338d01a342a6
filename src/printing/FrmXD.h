#pragma once
// The two steps of the calibration wizard, thin views over one
// CalibrationController: step 1 (FrmXD1) prints the test pattern, step 2
// (FrmXD2) takes the measured distances. Each step's next or back button hides
// it and shows the other one without waiting.
#include <QDialog>
#include <functional>

#include "CalibrationController.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace mh::printing {

class FrmXD1 : public QDialog {
  Q_OBJECT
 public:
  FrmXD1(CalibrationController& controller, PrintRoutine::SinkFactory makeSink, QWidget* parent = nullptr);

  std::function<void()> showStep2;  // set by the wizard
  QComboBox* cboPrts = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;

 public slots:
  void Command1_Click();
  void Command2_Click();

 private:
  CalibrationController& controller_;
  PrintRoutine::SinkFactory makeSink_;
};

class FrmXD2 : public QDialog {
  Q_OBJECT
 public:
  FrmXD2(CalibrationController& controller, QWidget* parent = nullptr);

  std::function<void()> showStep1;
  std::function<void()> finished;  // both steps close
  QComboBox* cboPrts = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;

 public slots:
  void Command3_Click();

 protected:
  // Enter in a distance box moves on to the next box and is not passed to
  // the dialog: only 完成 finishes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CalibrationController& controller_;
};

}  // namespace mh::printing
