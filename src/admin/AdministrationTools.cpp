// The administration's own tools behind the panel's buttons: its dialogs, the real permission gate and program start;
// no template packages.
#include "AdministrationTools.h"

#include <QProcess>

#include "BackupProgressDialog.h"
#include "OperatorDialog.h"
#include "OrganisationDialog.h"
#include "Permission.h"
#include "RestoreDialog.h"
#include "RightsDialog.h"

namespace mh::admin {

bool AdministrationTools::passGate(ProtectedAction action) { return CheckPermission(action); }

bool AdministrationTools::startProgram(const QString& program) { return QProcess::startDetached(program, {}); }

void AdministrationTools::showOrganisation() { ShowOrganisationDialog({}); }

void AdministrationTools::showOperators() { ShowOperatorDialog(loggedIn_); }

void AdministrationTools::showRights(const QString& setter) { ShowRightsDialog(setter); }

void AdministrationTools::showRestore() { ShowRestoreDialog(nullptr); }

QString AdministrationTools::backUpInto(const QString& requestedFolder) {
  return RunBackupDialog(requestedFolder, QStringLiteral("软件备份"));
}

}  // namespace mh::admin
