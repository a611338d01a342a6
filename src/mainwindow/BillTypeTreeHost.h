#pragma once
// What the category tree (BillTypeTree) asks of the window it stands on, and no more:
// the window implements it where it composes its parts.
#include "common/StatusPanel.h"

class QWidget;

namespace mh {

class DesignerController;
class LayoutTools;
class OpenBill;
class PermissionGate;
class RecordCommands;
class ToolbarCommands;

class BillTypeTreeHost {
 public:
  virtual ~BillTypeTreeHost() = default;

  // The window itself: the parent of the controls and dialogs.
  virtual QWidget& widget() = 0;
  // The open bill type.
  virtual OpenBill& openBill() = 0;
  // The main toolbar's commands, run and enabled by name.
  virtual ToolbarCommands& commands() = 0;
  // The permission gate in front of the protected actions.
  virtual PermissionGate& permissionGate() = 0;
  // Record entry; null before the program's start handed it in.
  virtual RecordCommands* recordCommands() = 0;
  // The template designer working on the canvas.
  virtual DesignerController& designer() = 0;
  // The designer's layout tools (grips, bars, undo, strips).
  virtual LayoutTools& layoutTools() = 0;
  // The canvas frame, which the attribute panel stacks under.
  virtual QWidget& canvasFrame() = 0;
  // A panel of the status bar shows text.
  virtual void setPanelText(StatusPanel panel, const QString& text) = 0;
  // The canvas in the welcome page's place (a bill type was opened), or the
  // welcome page back in its place (the open one was closed).
  virtual void showBillCanvas(bool shown) = 0;
  // The record grid's newest record selected, when it lists one.
  virtual void selectNewestRecord() = 0;

 protected:
  BillTypeTreeHost() = default;
  BillTypeTreeHost(const BillTypeTreeHost&) = default;
  BillTypeTreeHost& operator=(const BillTypeTreeHost&) = default;
};

}  // namespace mh
