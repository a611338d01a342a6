#pragma once
// Leaving the program: the exit sequence of the quit label (and of a close
// from the window system), and the end of the program itself.
namespace mh {

class ProgramExitHost;

class ProgramExit {
 public:
  explicit ProgramExit(ProgramExitHost& window) : window_(window) {}

  // The exit dialog; then the open bill's unsaved changes saved when asked,
  // the backup on leaving and the end, unless the user stayed or a save
  // failed.
  void runExitSequence();
  // Ends the program: hides the window, removes the tray icon, quits.
  void quitProgram();
  // A close from the window system (Alt+F4, the window manager, the end of
  // the session) runs the exit sequence; true when the window may close.
  bool closeRequested();

 private:
  ProgramExitHost& window_;
  bool quitting_ = false;  // the exit sequence decided to end the program
};

}  // namespace mh
