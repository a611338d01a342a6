#pragma once
// What the popup menus ask of the window they pop up on: the window's
// MainToolbar implements it.
#include <QString>

#include "common/ProtectedAction.h"
#include "common/ToolbarCommand.h"

class QWidget;

namespace mh {

class OpenBill;
class PictureBox;
class RecordCommands;

class PopupMenusHost {
 public:
  virtual ~PopupMenusHost() = default;

  // The window the menus pop up over.
  virtual QWidget& windowWidget() = 0;
  virtual OpenBill& openBill() = 0;
  // The permission gate: true when the action may run.
  virtual bool checkPermission(ProtectedAction action) = 0;
  // Record entry; null before the program's start handed it in.
  virtual RecordCommands* recordCommands() = 0;
  virtual int blockCount() const = 0;
  // The view of block index (1..n); null outside.
  virtual QWidget* blockView(int index) const = 0;
  // The button of command on the main toolbar, and a skin picture put on
  // it (the one start-up decoded ahead, while there is one).
  virtual PictureBox& toolbarButton(ToolbarCommand command) = 0;
  virtual void showStartupPicture(PictureBox& box, const QString& path) = 0;
  // The skin label's tooltip, the title of the skin menu's help.
  virtual QString skinLabelToolTip() const = 0;
};

}  // namespace mh
