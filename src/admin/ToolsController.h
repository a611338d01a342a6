#pragma once
// What the tools panel ToolsPanel does, free of widgets: each button passes its
// gate (or, for the rights, a privileged login) and then closes the panel and
// opens its tool. A refused gate leaves the panel open.
//
// The tools themselves come in as ToolTargets, so the main program can hand
// over the ones that touch its window (the organisation's title area, the
// reload after a restore) and the template packages of the bill types.
#include <QDateTime>
#include <QString>
#include <functional>

#include "LoggedInOperator.h"
#include "common/ProtectedAction.h"

namespace mh::admin {

struct ToolTargets {
  std::function<void()> organisation;                // OrganisationDialog
  std::function<void()> operators;                   // OperatorDialog
  std::function<void(const QString& setter)> rights;  // RightsDialog
  std::function<void()> restore;                     // RestoreDialog
  // BackupProgressDialog for a set in the requested folder; returns the set's folder
  // when every step succeeded, else "".
  std::function<QString(const QString& requestedFolder)> backup;
  // The template packages run while the panel is shown; true when they came
  // to their end (the panel then closes), false when their gate refused or
  // their preparation failed (the panel stays).
  std::function<bool()> templateExport;
  std::function<bool()> templateImport;
};

// The administration's own tools; the template packages are left empty.
// loggedIn must outlive the targets.
ToolTargets DefaultToolTargets(const LoggedInOperator& loggedIn);

class ToolsController {
 public:
  enum class Button { Logo, Out, In, Resizer, Clerk, ClerkVIP, BK, Restore, Close };

  // loggedIn: who logged in at start-up (the rights button trusts a
  // privileged one without asking again).
  ToolsController(ToolTargets targets, const LoggedInOperator& loggedIn);

  // The permission gate and the start of a program without waiting; tests
  // replace them.
  std::function<bool(ProtectedAction action)> checkPermission;
  std::function<bool(const QString& program)> startDetached;

  // A click on a button. Returns true when the panel closes; the tool to open
  // once it is gone is then in pending().
  bool click(Button button);
  // The tool to open after the panel has gone (empty when none).
  std::function<void()> takePending();

  // Name of a backup set made from the panel: the date as eight digits, "_"
  // and the hour, minute and second without leading zeros (09:07:05 → 975).
  static QString BackupSetName(const QDateTime& when);
  // The backup of the panel: the default backup folder (made when missing),
  // a set named by the clock, the runner, and the report of its success.
  void runBackup();

 private:
  bool gate(ProtectedAction action);
  bool rightsLogin(QString& setter);
  bool closeWith(std::function<void()> next);

  ToolTargets targets_;
  const LoggedInOperator& loggedIn_;
  std::function<void()> pending_;
};

}  // namespace mh::admin
