#pragma once
// What the main window asks of administration: the start-up login, the
// permission gate, and the operator's dialogs (tools panel, organisation,
// exit question, backup). The window makes the real one (AdministrationDesk);
// a test puts in one that answers without modal dialogs.
#include <QString>
#include <functional>

#include "admin/ExitChoice.h"
#include "common/ProtectedAction.h"

namespace mh {

class Administration {
 public:
  virtual ~Administration() = default;

  // Start-up login. Returns false when the operator cancelled (the program
  // ends); sets userCaption to the text of the operator label ("" = nobody).
  // workWhileChecking may run while a typed password is checked; the caller
  // runs it afterwards when it has not.
  virtual bool startupLogin(QString& userCaption, const std::function<void()>& workWhileChecking) = 0;
  // The permission gate: true when the action may run.
  virtual bool checkPermission(ProtectedAction action) = 0;
  virtual void showTools() = 0;         // ToolsPanel
  virtual void showOrganisation() = 0;  // OrganisationDialog
  // ExitDialog with its save box preset; returns the user's answer.
  virtual admin::ExitChoice showExitDialog(bool presetSave) = 0;
  // BackupProgressDialog for a backup set in the folder given.
  virtual void runBackup(const QString& setFolder) = 0;
  // The login dialog in its verify mode, prompting reason: the operator
  // chosen proved his password (his name in operatorName); false = cancelled.
  virtual bool verifyOperator(const QString& reason, QString& operatorName) = 0;
};

}  // namespace mh
