#pragma once
// What the title area and the welcome page ask of the window they are part
// of: the window's TitleBar implements it.
#include "common/ProtectedAction.h"
#include "common/ToolbarCommand.h"

class QWidget;

namespace mh {

class Administration;
class PopupMenus;
class ToolbarDispatcher;
class TrayIcon;

class TitleAreaHost {
 public:
  virtual ~TitleAreaHost() = default;

  // The window itself, which the title area drags, maximises and restores.
  virtual QWidget& windowWidget() = 0;
  virtual void runExitSequence() = 0;
  virtual void runToolbarCommand(ToolbarCommand command) = 0;
  // The permission gate: true when the action may run.
  virtual bool checkPermission(ProtectedAction action) = 0;
  virtual Administration& administration() = 0;
  virtual PopupMenus& popupMenus() = 0;
  virtual ToolbarDispatcher& dispatcher() = 0;
  virtual TrayIcon& tray() = 0;
};

}  // namespace mh
