#pragma once
// The main toolbar on the title picture: it builds its buttons and owns
// them, places them, and has each show the state of its command (enabled,
// tooltip, pictures); a click triggers the command by name. It owns the
// handlers of the commands (ToolbarDispatcher), which it hands the window's
// ToolbarCommands when it is made.
#include <QString>
#include <array>
#include <memory>

#include "ToolbarEntry.h"

namespace mh {

class PictureBox;
class ToolbarDispatcher;
class MainToolbarHost;
class ToolbarDispatcherHost;

class MainToolbar {
 public:
  // Builds the buttons on titlePicture, in the order of
  // ToolbarDispatcher::entries().
  MainToolbar(MainToolbarHost& window, ToolbarDispatcherHost& handlers, PictureBox& titlePicture);
  ~MainToolbar();
  MainToolbar(const MainToolbar&) = delete;
  MainToolbar& operator=(const MainToolbar&) = delete;

  // Places the buttons: the first two keep their places, the others follow.
  void layoutToolbar();
  // The layout pass's part: the buttons placed, the new button given the
  // stored insertion mode's picture, and the row closed up to it again
  // when that changed its size.
  void layOut();
  // The skin's start pictures on the buttons, and the tooltips of the
  // lock state.
  void showStartPictures(const QString& skin);
  // The new button shows digit, the insertion mode chosen, over the
  // picture of its family's lock state; the save button that state's picture.
  void showInsertionMode(bool lockedFamily, const QString& digit);

 private:
  PictureBox& button(ToolbarCommand command) const;
  // The new button shows the picture of the stored insertion mode.
  void showStoredInsertionMode();

  MainToolbarHost& window_;
  PictureBox& titlePicture_;
  std::array<PictureBox*, kToolbarButtonCount> buttons_{};  // children of the title picture
  std::unique_ptr<ToolbarDispatcher> dispatcher_;
};

}  // namespace mh
