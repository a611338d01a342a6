// Administration as the main program runs it: the real login, gate and operator dialogs, and who logged in at
// start-up.
#include "AdministrationDesk.h"

#include "admin/AdministrationTools.h"
#include "admin/BackupProgressDialog.h"
#include "admin/ExitDialog.h"
#include "admin/OrganisationDialog.h"
#include "admin/Permission.h"
#include "admin/RestoreDialog.h"
#include "admin/SignatureOwner.h"
#include "admin/StartupLogin.h"
#include "admin/ToolsPanel.h"
#include "billtypes/TemplateExport.h"
#include "billtypes/TemplateImportCommand.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

// The tools as the main window runs them: the organisation's names reach
// its title area, a restore reloads what it shows, and the template
// packages are the bill types'.
class WindowTools : public admin::AdministrationTools, private admin::RestoreFollower {
 public:
  WindowTools(AdministrationDesk& desk, AdministrationDeskHost& window, const admin::LoggedInOperator& loggedIn)
      : AdministrationTools(loggedIn), desk_(desk), window_(window) {}

  void showOrganisation() override { desk_.showOrganisation(); }
  void showRestore() override {
    admin::ShowRestoreDialog(this, &window_.windowWidget());
  }
  void filesRestored(const QStringList&) override { window_.reloadAfterRestore(); }
  bool templatePackagesConnected() const override { return true; }
  bool exportTemplates() override { return billtypes::ExportTemplate(window_.wizardServices()); }
  bool importTemplates() override { return billtypes::ImportTemplate(window_.wizardServices()); }

 private:
  AdministrationDesk& desk_;
  AdministrationDeskHost& window_;
};

}  // namespace

bool AdministrationDesk::startupLogin(QString& userCaption, const std::function<void()>& workWhileChecking) {
  const admin::StartupLoginResult result = admin::RunStartupLogin(loggedIn_, workWhileChecking);
  userCaption = result.userCaption;
  return result.proceed;
}

bool AdministrationDesk::checkPermission(ProtectedAction action) { return admin::CheckPermission(action); }

void AdministrationDesk::showTools() {
  WindowTools tools(*this, window_, loggedIn_);
  admin::ShowToolsPanel(tools, loggedIn_, &window_.windowWidget());
}

void AdministrationDesk::showOrganisation() {
  admin::ShowOrganisationDialog([this](const admin::TitleBranding& branding) { window_.showBranding(branding); },
                                &window_.windowWidget());
}

admin::ExitChoice AdministrationDesk::showExitDialog(bool presetSave) {
  return admin::ShowExitDialog(presetSave, &window_.windowWidget());
}

void AdministrationDesk::runBackup(const QString& setFolder) { admin::RunBackupDialog(setFolder); }

bool AdministrationDesk::verifyOperator(const QString& reason, QString& operatorName) {
  const admin::OperatorProof proof = admin::VerifyOperator(reason);
  if (!proof.verified) return false;
  operatorName = proof.operatorName;
  return true;
}

}  // namespace mh
