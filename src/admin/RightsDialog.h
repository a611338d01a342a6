#pragma once
// The rights dialog "权限控制": every reservable action with a tick box,
// ticked = reserved to privileged operators. A thin view over
// RightsController.
#include <QDialog>

#include "RightsController.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace mh::admin {

class RightsDialog : public QDialog {
  Q_OBJECT
 public:
  // setter: the operator who sets the rights; shown as "设置者:" + name and
  // noted in every row written. Loading cleans up rows sharing an ID2 and
  // fills the list; loaded() is false when that failed (already reported).
  explicit RightsDialog(const QString& setter, QWidget* parent = nullptr);

  bool loaded() const { return loaded_; }
  RightsController& controller() { return controller_; }

  QListWidget* actionList = nullptr;
  QLabel* setterLabel = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* closeButton = nullptr;

 public slots:
  void confirm();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RightsController controller_;
  bool loaded_ = false;
};

// Opens the rights dialog modally for the setter (nothing when loading
// failed); returns when it is closed.
void ShowRightsDialog(const QString& setter, QWidget* parent = nullptr);

}  // namespace mh::admin
