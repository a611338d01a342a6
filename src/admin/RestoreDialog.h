#pragma once
// The restore dialog "软件恢复": a thin view over RestoreController.
#include <QDialog>

#include "RestoreController.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace mh::admin {

class RestoreDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RestoreDialog(QWidget* parent = nullptr);

  RestoreController& controller() { return controller_; }

  QPushButton* Command3 = nullptr;  // 选择目录...
  QPushButton* Command4 = nullptr;  // 全选
  QPushButton* Command5 = nullptr;  // 反选
  QPushButton* Command6 = nullptr;  // 全否
  QListWidget* List1 = nullptr;
  QPushButton* Command1 = nullptr;  // 恢复
  QPushButton* Command2 = nullptr;  // 关闭

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void readTicks();
  void showItems();

  RestoreController controller_;
  // Shown while the chosen files are copied and checked: the dialog itself
  // is hidden then, and nothing else of the program may be used.
  QDialog* progressWindow_ = nullptr;
  QLabel* progressText_ = nullptr;
};

// Shows the restore dialog modally; afterRestore as RestoreController's.
void ShowRestoreDialog(const std::function<void(const QStringList&)>& afterRestore, QWidget* parent = nullptr);

}  // namespace mh::admin
