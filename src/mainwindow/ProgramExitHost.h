#pragma once
// What the exit sequence (ProgramExit) asks of the window it stands on, and no more:
// the window implements it where it composes its parts.
class QWidget;

namespace mh {

class Administration;
class DesignerController;
class OpenBill;
class RecordCommands;
class ToolbarCommands;
class TrayIcon;

class ProgramExitHost {
 public:
  virtual ~ProgramExitHost() = default;

  // The window itself: the parent of the controls and dialogs.
  virtual QWidget& widget() = 0;
  // The open bill type.
  virtual OpenBill& openBill() = 0;
  // The main toolbar's commands, run and enabled by name.
  virtual ToolbarCommands& commands() = 0;
  // Administration in place.
  virtual Administration& administration() = 0;
  // Record entry; null before the program's start handed it in.
  virtual RecordCommands* recordCommands() = 0;
  // The tray icon.
  virtual TrayIcon& tray() = 0;
  // The template designer working on the canvas.
  virtual DesignerController& designer() = 0;

 protected:
  ProgramExitHost() = default;
  ProgramExitHost(const ProgramExitHost&) = default;
  ProgramExitHost& operator=(const ProgramExitHost&) = default;
};

}  // namespace mh
