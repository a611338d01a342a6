#pragma once
// The restore dialog "软件恢复": a thin view over RestoreController.
#include <QDialog>

#include "RestoreController.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace mh::admin {

class RestoreDialog : public QDialog, private StepHost {
  Q_OBJECT
 public:
  explicit RestoreDialog(QWidget* parent = nullptr);

  RestoreController& controller() { return controller_; }

  QPushButton* chooseFolderButton = nullptr;  // 选择目录...
  QPushButton* tickAllButton = nullptr;  // 全选
  QPushButton* invertTicksButton = nullptr;  // 反选
  QPushButton* untickAllButton = nullptr;  // 全否
  QListWidget* backupFileList = nullptr;
  QPushButton* restoreButton = nullptr;  // 恢复
  QPushButton* closeButton = nullptr;  // 关闭

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The staging's progress in a small window of its own; each file waited
  // for off the window's thread.
  void showProgress(const QString& text) override;
  QString runStep(const std::function<QString()>& work) override;
  void readTicks();
  void showItems();

  RestoreController controller_;
  // Shown while the chosen files are copied and checked: the dialog itself
  // is hidden then, and nothing else of the program may be used.
  QDialog* progressWindow_ = nullptr;
  QLabel* progressText_ = nullptr;
};

// Shows the restore dialog modally; follower (may be null) is told what a
// restore put back.
void ShowRestoreDialog(RestoreFollower* follower, QWidget* parent = nullptr);

}  // namespace mh::admin
