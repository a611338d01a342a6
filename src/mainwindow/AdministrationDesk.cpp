#include "AdministrationDesk.h"

#include "MainWindow.h"
#include "admin/FrmCorp.h"
#include "admin/FrmEXIT.h"
#include "admin/FrmExit2.h"
#include "admin/FrmRestore.h"
#include "admin/FrmTool.h"
#include "admin/Permission.h"
#include "admin/StartupLogin.h"
#include "admin/ToolsController.h"
#include "billtypes/TemplateExport.h"
#include "billtypes/TemplateImport.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

// The organisation's names and logo in the title area.
void applyBranding(MainWindow& window, const admin::TitleBranding& branding) {
  window.organisationNameLabel->setText(branding.name);
  window.organisationShortNameLabel->setText(branding.shortName);
  if (!branding.logoPath.isEmpty()) window.logoPicture->loadPicture(branding.logoPath);
}

}  // namespace

bool AdministrationDesk::startupLogin(QString& userCaption) {
  const admin::StartupLoginResult result = admin::RunStartupLogin(loggedIn_);
  userCaption = result.userCaption;
  return result.proceed;
}

bool AdministrationDesk::checkPermission(ProtectedAction action) { return admin::CheckPermission(action); }

void AdministrationDesk::showTools() {
  admin::ToolTargets targets = admin::DefaultToolTargets(loggedIn_);
  targets.organisation = [this] { showOrganisation(); };
  targets.restore = [this] {
    admin::ShowRestoreDialog([this](const QStringList&) { window_.reloadAfterRestore(); }, &window_);
  };
  targets.templateExport = [this] { return billtypes::ExportTemplate(window_.wizardServices()); };
  targets.templateImport = [this] { return billtypes::ImportTemplate(window_.wizardServices()); };
  admin::ShowToolsPanel(targets, loggedIn_, &window_);
}

void AdministrationDesk::showOrganisation() {
  admin::ShowOrganisationDialog([this](const admin::TitleBranding& branding) { applyBranding(window_, branding); },
                                &window_);
}

admin::ExitChoice AdministrationDesk::showExitDialog(bool presetSave) {
  return admin::ShowExitDialog(presetSave, &window_);
}

void AdministrationDesk::runBackup(const QString& setFolder) { admin::RunBackupDialog(setFolder); }

}  // namespace mh
