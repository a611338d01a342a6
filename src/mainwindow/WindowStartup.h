#pragma once
// The window's start-up: the load order the user meets the program in. It
// settles the skin, passes the start-up login, has the window's parts show
// their start (the lists, the skin's pictures, the tree, the welcome page),
// fills the status bar and adds the tray icon. The skin's pictures are
// decoded ahead (StartupPictures) while the window builds its controls.
#include <QString>

namespace mh {

class WindowStartupHost;

class WindowStartup {
 public:
  explicit WindowStartup(WindowStartupHost& window) : window_(window) {}
  WindowStartup(const WindowStartup&) = delete;
  WindowStartup& operator=(const WindowStartup&) = delete;

  // Start-up has finished.
  bool loaded() const { return loaded_; }
  // Start-up (once): settles the skin, passes the start-up login, fills
  // the lists, loads the pictures, builds the tree and the status bar, shows
  // the welcome page and adds the tray icon. Returns false when the operator
  // cancelled the login: the program then ends without showing the window.
  // What the window shows is filled while a typed password is checked.
  bool load();
  // The same start-up in three steps, for the main program, which asks for
  // the login before it builds the window: the skin setting put right before
  // the login; the window filled (while the password is checked); the login's
  // answer shown, with anything start-up has to tell. settleSkinSetting falls
  // back to the default skin when the chosen one has no folder.
  static void settleSkinSetting();
  void fillForStart();
  void finishStart(const QString& operatorCaption);

  // The attribute panel's font and size lists: filled once, when the panel
  // is first shown (the locked window starts without them), then showing
  // the current block's font.
  void fillFontLists();

 private:
  void fillStatusPanels();

  WindowStartupHost& window_;
  bool loaded_ = false;  // start-up has finished; the layout does nothing before
  // Why the tree shows only its fixed entries, told once the login answered.
  QString treeError_;
};

}  // namespace mh
