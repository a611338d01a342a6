#pragma once
// What the title area (TitleBar) asks of the window it stands on, and no more:
// the window implements it where it composes its parts.
class QWidget;

namespace mh {

class Administration;
class PermissionGate;
class PopupMenus;
class StartupPictures;
class TrayIcon;

class TitleBarHost {
 public:
  virtual ~TitleBarHost() = default;

  // The window itself: the parent of the controls and dialogs.
  virtual QWidget& widget() = 0;
  // The skin's pictures decoded ahead for the start.
  virtual StartupPictures& startupPictures() = 0;
  // Administration in place.
  virtual Administration& administration() = 0;
  // The permission gate in front of the protected actions.
  virtual PermissionGate& permissionGate() = 0;
  // The popup menus of the window.
  virtual PopupMenus& popupMenus() = 0;
  // The tray icon.
  virtual TrayIcon& tray() = 0;
  // The exit sequence of the quit label.
  virtual void runExitSequence() = 0;

 protected:
  TitleBarHost() = default;
  TitleBarHost(const TitleBarHost&) = default;
  TitleBarHost& operator=(const TitleBarHost&) = default;
};

}  // namespace mh
