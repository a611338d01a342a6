#pragma once
// The exit dialog: save first? back up, and where to? A thin view over
// ExitDialogController; the exit sequence acts on its ExitChoice.
#include <QDialog>

#include "ExitDialogController.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace mh::admin {

class ExitDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ExitDialog(QWidget* parent = nullptr);

  ExitDialogController& controller() { return controller_; }

  QLabel* PicLogin = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* ChkBF = nullptr;
  QLabel* lblBF = nullptr;
  QLineEdit* Text1 = nullptr;
  QToolButton* PicTuiJ = nullptr;
  QToolButton* CmdStartPic = nullptr;
  QPushButton* Command2 = nullptr;  // 确认退出
  QPushButton* Command3 = nullptr;  // 不退出

 public slots:
  void Command2_Click();
  void Command3_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Only the two buttons close the dialog.
  void reject() override {}

 private:
  void showState();

  ExitDialogController controller_;
};

// Loads the dialog, presets its save box, shows it modally and returns the
// answer with the folder shown in Text1.
ExitChoice ShowExitDialog(bool presetSave, QWidget* parent = nullptr);

}  // namespace mh::admin
