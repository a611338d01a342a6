#pragma once
// What the welcome page (WelcomePage) asks of the window it stands on, and no more:
// the window implements it where it composes its parts.
class QWidget;

namespace mh {

class StartupPictures;
class ToolbarCommands;

class WelcomePageHost {
 public:
  virtual ~WelcomePageHost() = default;

  // The window itself: the parent of the controls and dialogs.
  virtual QWidget& widget() = 0;
  // The main toolbar's commands, run and enabled by name.
  virtual ToolbarCommands& commands() = 0;
  // The skin's pictures decoded ahead for the start.
  virtual StartupPictures& startupPictures() = 0;

 protected:
  WelcomePageHost() = default;
  WelcomePageHost(const WelcomePageHost&) = default;
  WelcomePageHost& operator=(const WelcomePageHost&) = default;
};

}  // namespace mh
