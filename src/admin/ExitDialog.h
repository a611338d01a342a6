#pragma once
// The exit dialog: save first? back up, and where to? A thin view over
// ExitDialogController; the exit sequence acts on its ExitChoice.
#include <QDialog>

#include "ExitDialogController.h"

class QCheckBox;
class QGridLayout;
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

  QLabel* bannerPicture = nullptr;
  QCheckBox* saveFirstCheckBox = nullptr;
  QCheckBox* showSaveInfoCheckBox = nullptr;
  QCheckBox* backUpCheckBox = nullptr;
  QLabel* backupFolderLabel = nullptr;
  QLineEdit* backupFolderEdit = nullptr;
  QToolButton* recommendFolderButton = nullptr;
  QToolButton* chooseFolderButton = nullptr;
  QPushButton* quitButton = nullptr;  // 确认退出
  QPushButton* stayButton = nullptr;  // 不退出

 public slots:
  void confirmQuit();
  void cancelQuit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Only the two buttons close the dialog.
  void reject() override {}

 private:
  void showState();

  QGridLayout* options_ = nullptr;
  ExitDialogController controller_;
};

// Loads the dialog, presets its save box, shows it modally and returns the
// answer with the folder shown in backupFolderEdit.
ExitChoice ShowExitDialog(bool presetSave, QWidget* parent = nullptr);

}  // namespace mh::admin
