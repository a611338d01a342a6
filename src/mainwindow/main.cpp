// The main program: one running copy, the main window loaded in its order,
// and the other subsystems of this build connected to it.
#include <QApplication>

#include "FrmMain.h"
#include "PlatformSetup.h"
#include "SingleInstance.h"
#include "common/ProductInfo.h"
#include "platform/PathRules.h"

#include "admin/FrmCorp.h"
#include "admin/FrmEXIT.h"
#include "admin/FrmExit2.h"
#include "admin/FrmRestore.h"
#include "admin/FrmTool.h"
#include "admin/LoggedInOperator.h"
#include "admin/Permission.h"
#include "admin/RestoreJournal.h"
#include "admin/SignatureOwner.h"
#include "admin/StartupLogin.h"
#include "admin/UserSignature.h"
#if MH_HAVE_BILLTYPES
#include "billtypes/FrmPJdl.h"
#include "billtypes/TemplateExport.h"
#include "billtypes/TemplateImport.h"
#endif
#include "common/Globals.h"
#include "platform/DaoError.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "designer/DesignerController.h"
#include "billmodel/OpenBill.h"
#if MH_HAVE_RECORDENTRY
#include "records/entry/RecordEntry.h"
#include "records/entry/RecordToolbar.h"
#include "records/RecordStore.h"
#include "common/BillCode.h"
#endif

namespace mh {
class RecordEntry;
}

#ifdef MH_HAVE_PRINTING
#include "printing/MainWindowSources.h"
#include "printing/PrintingSession.h"
#endif
#if defined(MH_HAVE_REPORTS) && defined(MH_HAVE_RECORDENTRY)
#include <QListWidget>
#include "reports/ReportSession.h"
#include "reports/SavedReportList.h"
#endif

namespace {

// The organisation's names and logo in the title area.
void applyBranding(mh::FrmMain& window, const mh::admin::TitleBranding& branding) {
  window.lblcorp->setText(branding.name);
  window.lblcorp_En->setText(branding.shortName);
  if (!branding.logoPath.isEmpty()) window.PicLogo->loadPicture(branding.logoPath);
}

#if MH_HAVE_BILLTYPES
// What the bill-type wizard and the template packages need of the window.
mh::billtypes::WizardServices& wizardServices(mh::FrmMain& window) {
  static mh::billtypes::WizardServices wizard;
  wizard.checkPermission = [](mh::ProtectedAction action) { return mh::admin::CheckPermission(action); };
  wizard.refreshTree = [&window] { window.refreshTree(); };
  wizard.owner = &window;
  wizard.openBill = &window.openBill();
  return wizard;
}
#endif

mh::admin::ToolTargets toolTargets(mh::FrmMain& window, const mh::admin::LoggedInOperator& loggedIn) {
  mh::admin::ToolTargets targets = mh::admin::DefaultToolTargets(loggedIn);
  targets.organisation = [&window] {
    mh::admin::ShowOrganisationDialog(
        [&window](const mh::admin::TitleBranding& branding) { applyBranding(window, branding); }, &window);
  };
  targets.restore = [&window] {
    mh::admin::ShowRestoreDialog([&window](const QStringList&) { window.reloadAfterRestore(); }, &window);
  };
#if MH_HAVE_BILLTYPES
  targets.templateExport = [&window] { return mh::billtypes::ExportTemplate(wizardServices(window)); };
  targets.templateImport = [&window] { return mh::billtypes::ImportTemplate(wizardServices(window)); };
#endif
  return targets;
}

#ifdef MH_HAVE_PRINTING
// Printing reads the shown record from the blocks and batch records from the
// record grid; the serial number printed is the one stored with the record.
std::unique_ptr<mh::printing::PrintingSession> connectPrinting(mh::FrmMain& window, mh::RecordEntry* entry) {
  namespace pr = mh::printing;
  pr::PrintSources sources;
  sources.shownRecord = [&window, entry]() -> std::optional<pr::ShownRecord> {
    if (!entry) return std::nullopt;
    pr::ShownRecord shown;
    shown.record.id = window.state().mCurrentRecordId;
    shown.record.texts = entry->blockTexts();
    shown.newRecordPending = window.state().mNewRecordPending == -1;
    if (shown.newRecordPending) shown.record.id = 0;
    return shown;
  };
  // Grid row r (1 = newest) read back from the record database, so a batch
  // prints what is stored, its serial number included.
  sources.recordAtRow = [entry](int row) -> std::optional<mh::BillRecord> {
    if (!entry) return std::nullopt;
    const qint64 id = entry->gridModel().idAtRow(row);
    if (id == 0) return std::nullopt;
    try {
      mh::BillRecord record = entry->recordStore().recordById(id);
      if (record.id == 0) return std::nullopt;
      return record;
    } catch (const mh::dao::Error&) {
      return std::nullopt;
    }
  };
  sources.showTexts = [entry](const QVector<QString>& texts) {
    if (!entry) return;
    for (int i = 1; i < texts.size(); ++i) entry->setBlockText(i, texts[i]);
  };
  sources.photos = [&window, entry](const mh::BillRecord& record) {
    if (!entry) return pr::StoredPhotos(window.openBill().tpl, record);
    return pr::StoredPhotos(entry->recordStore(), window.openBill().tpl, record);
  };
  // An operator's signature picture, null when there is none or it cannot
  // be read.
  sources.signature = [](const QString& operatorName) {
    QImage picture;
    try {
      mh::admin::LoadUserSignature(operatorName, picture);
    } catch (const mh::dao::Error&) {
      picture = QImage();
    }
    return picture;
  };
  auto session = std::make_unique<pr::PrintingSession>(
      window.openBill(), std::move(sources),
      [](mh::ProtectedAction action) { return mh::admin::CheckPermission(action); }, &window);
  mh::MainHooks& hooks = window.hooks();
  pr::PrintingSession* s = session.get();
  hooks.printBill = [s](qint32 record, int copies) { s->printBill(record, copies); };
  hooks.showCalibrationWizard = [s]() { s->showCalibrationWizard(); };
  hooks.batchPrint = [s, &window, entry]() {
    s->batchPrint(entry ? entry->gridModel().recordCount() : 0,
                  [&window](const QString& text) { window.setPanelText(1, text); });
  };
  return session;
}
#endif

// Returns record entry, which printing reads records from (null without it).
// loggedIn: who logged in at start-up, kept by administration for the tools.
mh::RecordEntry* connectNeighbours(mh::FrmMain& window, mh::admin::LoggedInOperator& loggedIn) {
  mh::MainHooks& hooks = window.hooks();
  hooks.checkPermission = [](mh::ProtectedAction action) { return mh::admin::CheckPermission(action); };
  hooks.startupLogin = [&loggedIn](QString& caption) {
    const mh::admin::StartupLoginResult result = mh::admin::RunStartupLogin(loggedIn);
    caption = result.userCaption;
    return result.proceed;
  };
#if MH_HAVE_BILLTYPES
  hooks.showCategoryDialog = [&window] { mh::billtypes::ShowCategoryDialog(wizardServices(window)); };
#endif
  hooks.showTools = [&window, &loggedIn] {
    mh::admin::ShowToolsPanel(toolTargets(window, loggedIn), loggedIn, &window);
  };
  hooks.showOrganisation = [&window, &loggedIn] { toolTargets(window, loggedIn).organisation(); };
  hooks.showExitDialog = [&window](bool presetSave) { return mh::admin::ShowExitDialog(presetSave, &window); };
  hooks.runBackup = [](const QString& setFolder) { mh::admin::RunBackupDialog(setFolder); };

  mh::DesignerController& designer = window.designer();
  hooks.openBillType = [&designer](const QString& code) { return designer.OpenBillType(code); };
  hooks.addNEWzk = [&designer](mh::BlockInsertion mode) { designer.addNEWzk(mode); };
  hooks.saveTemplate = [&designer] { return designer.SaveTemplate(); };
  // A signature goes into a block only after its owner proved his password.
  designer.setSignatureCheck([](const QString& reason, QString& operatorName) {
    const mh::admin::OperatorProof proof = mh::admin::VerifyOperator(reason);
    if (!proof.verified) return false;
    operatorName = proof.operatorName;
    return true;
  });
#if MH_HAVE_RECORDENTRY
  // Record entry lives as long as the window (its child) and follows the
  // designer's opening of a bill type, so it is connected after the designer.
  auto* entry = new mh::RecordEntry(window);
  entry->connectHooks(hooks);
  new mh::RecordToolbar(window, *entry);
  return entry;
#else
  return nullptr;
#endif
}

#if defined(MH_HAVE_REPORTS) && defined(MH_HAVE_RECORDENTRY)
// The report wizard, the saved-scheme runner and the main window's
// saved-report list; the condition in force is the record grid's query.
std::unique_ptr<mh::reports::ReportSession> connectReports(mh::FrmMain& window, mh::RecordEntry* entry) {
  if (!entry) return nullptr;
  mh::reports::ReportContext context;
  context.parent = &window;
  context.bill = [&window]() -> const mh::BillTemplate& { return window.openBill().tpl; };
  context.recordDatabasePath = [] { return mh::RecordDatabasePath(mh::gCurrentBillCode); };
  context.condition = [entry] { return entry->query(); };
  context.setCondition = [entry](const mh::RecordQuery& query) { entry->setQuery(query); };
  auto session = std::make_unique<mh::reports::ReportSession>(std::move(context));
  auto* list = new mh::reports::SavedReportList(*window.lst_RPT, *session,
                                                [] { return mh::RecordDatabasePath(mh::gCurrentBillCode); });
  window.hooks().showSavedReports = [list] { list->showFromToolbar(); };
  return session;
}
#endif

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("MHPYT"));
  QApplication::setApplicationVersion(mh::product::VersionText());
  // The window may be put away into the tray; only the exit sequence quits.
  QApplication::setQuitOnLastWindowClosed(false);

  // A second copy ends at once and leaves the running one as it is; only
  // when that copy runs out of this user's sight (another user, another
  // session) is the user told who has the program folder.
  mh::SingleInstance instance(mh::paths::programFolder());
  if (!instance.tryAcquire()) {
    if (!instance.heldInThisSession()) mh::dialogs().warn(instance.refusalMessage());
    return 0;
  }
  // A restore the last run did not finish is finished or undone before any
  // database is opened.
  const QString interruptedRestore = mh::admin::RestoreJournal::ResumeInterrupted();
  if (!interruptedRestore.isEmpty()) mh::dialogs().warn(interruptedRestore);

  mh::InstallChineseTranslations(app);
  mh::InstallFontSubstitutes();
  mh::DialogPlacement::install();

  // The bill type open in the window, shared by the designer, record entry
  // and printing.
  mh::OpenBill openBill;
  mh::admin::LoggedInOperator loggedInOperator;
  mh::FrmMain window(nullptr, &openBill);
  mh::RecordEntry* entry = connectNeighbours(window, loggedInOperator);
#ifdef MH_HAVE_PRINTING
  const auto printing = connectPrinting(window, entry);
#endif
#if defined(MH_HAVE_REPORTS) && defined(MH_HAVE_RECORDENTRY)
  const auto reports = connectReports(window, entry);
#endif
  if (!window.load()) return 0;
  window.show();
  return app.exec();
}
