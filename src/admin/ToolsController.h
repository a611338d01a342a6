#pragma once
// What the tools panel ToolsPanel does, free of widgets: each button passes
// its gate (or, for the rights, a privileged login) and then closes the panel
// and opens its tool. A refused gate leaves the panel open.
//
// The tools themselves come in as ToolsActions, which the main program
// implements with the ones that touch its window.
#include <QDateTime>
#include <QString>
#include <functional>

#include "LoggedInOperator.h"
#include "ToolsActions.h"

namespace mh::admin {

class ToolsController {
 public:
  enum class Button {
    Organisation,
    TemplateExport,
    TemplateImport,
    PictureTool,
    Operators,
    Rights,
    Backup,
    Restore,
    Close,
  };

  // actions: the tools, the gate and the program start (they must outlive
  // the controller and the tool it leaves pending). loggedIn: who logged in
  // at start-up (the rights button trusts a privileged one without asking
  // again).
  ToolsController(ToolsActions& actions, const LoggedInOperator& loggedIn);

  // A click on a button. Returns true when the panel closes; the tool to open
  // once it is gone is then in pending().
  bool click(Button button);
  // The tool to open after the panel has gone (empty when none).
  std::function<void()> takePending();

  // Name of a backup set made from the panel: the date as eight digits, "_"
  // and the hour, minute and second without leading zeros (09:07:05 → 975).
  static QString backupSetName(const QDateTime& when);
  // The backup of the panel: the default backup folder (made when missing),
  // a set named by the clock, the runner, and the report of its success.
  void runBackup();

 private:
  bool rightsLogin(QString& setter);
  bool closeWith(std::function<void()> next);

  ToolsActions& actions_;
  const LoggedInOperator& loggedIn_;
  std::function<void()> pending_;
};

}  // namespace mh::admin
