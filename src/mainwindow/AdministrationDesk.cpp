#include "AdministrationDesk.h"

#include "FrmMain.h"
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
void applyBranding(FrmMain& window, const admin::TitleBranding& branding) {
  window.lblcorp->setText(branding.name);
  window.lblcorp_En->setText(branding.shortName);
  if (!branding.logoPath.isEmpty()) window.PicLogo->loadPicture(branding.logoPath);
}

}  // namespace

bool AdministrationDesk::startupLogin(QString& userCaption) {
  const admin::StartupLoginResult result = admin::RunStartupLogin();
  userCaption = result.userCaption;
  return result.proceed;
}

bool AdministrationDesk::checkPermission(const QString& action, const QString& prompt) {
  return admin::CheckPermission(action, prompt);
}

void AdministrationDesk::showTools() {
  admin::ToolTargets targets = admin::DefaultToolTargets();
  targets.organisation = [this] { showOrganisation(); };
  targets.restore = [this] {
    admin::ShowRestoreDialog([this](const QStringList&) { window_.reloadAfterRestore(); }, &window_);
  };
  targets.templateExport = [this] { return billtypes::ExportTemplate(window_.wizardServices()); };
  targets.templateImport = [this] { return billtypes::ImportTemplate(window_.wizardServices()); };
  admin::ShowToolsPanel(targets, &window_);
}

void AdministrationDesk::showOrganisation() {
  admin::ShowOrganisationDialog([this](const admin::TitleBranding& branding) { applyBranding(window_, branding); },
                                &window_);
}

QString AdministrationDesk::showExitDialog(bool presetSave, QString& backupFolder) {
  return admin::ShowExitDialog(presetSave, backupFolder, &window_);
}

void AdministrationDesk::runBackup() { admin::RunBackupDialog(); }

}  // namespace mh
