#pragma once
// The tools panel "工具组": one picture button per administration tool. A
// thin view over ToolsController.
#include <QDialog>
#include <QMap>

#include "ToolsController.h"

class QLabel;
class QToolButton;

namespace mh::admin {

class ToolsPanel : public QDialog {
  Q_OBJECT
 public:
  ToolsPanel(ToolsActions& actions, const LoggedInOperator& loggedIn, QWidget* parent = nullptr);

  ToolsController& controller() { return controller_; }
  QToolButton* button(ToolsController::Button which) const { return buttons_.value(which); }
  QLabel* closeLabel = nullptr;

  // A click on a button: closes the panel when its tool is to open.
  void clickButton(ToolsController::Button which);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ToolsController controller_;
  QMap<ToolsController::Button, QToolButton*> buttons_;
};

// Shows the panel modally, then opens the tool its button chose.
void ShowToolsPanel(ToolsActions& actions, const LoggedInOperator& loggedIn, QWidget* parent = nullptr);

}  // namespace mh::admin
