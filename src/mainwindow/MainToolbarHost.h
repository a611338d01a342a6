#pragma once
// What the main toolbar (MainToolbar) asks of the window it stands on, and no more:
// the window implements it where it composes its parts.
class QWidget;

namespace mh {

class OpenBill;
class PopupMenus;
class StartupPictures;
class ToolbarCommands;

class MainToolbarHost {
 public:
  virtual ~MainToolbarHost() = default;

  // The window itself: the parent of the controls and dialogs.
  virtual QWidget& widget() = 0;
  // The open bill type.
  virtual OpenBill& openBill() = 0;
  // The main toolbar's commands, run and enabled by name.
  virtual ToolbarCommands& commands() = 0;
  // The skin's pictures decoded ahead for the start.
  virtual StartupPictures& startupPictures() = 0;
  // The popup menus of the window.
  virtual PopupMenus& popupMenus() = 0;

 protected:
  MainToolbarHost() = default;
  MainToolbarHost(const MainToolbarHost&) = default;
  MainToolbarHost& operator=(const MainToolbarHost&) = default;
};

}  // namespace mh
