// The main program: one running copy, the main window loaded in its order,
// and every subsystem composed around it.
#include <QApplication>

#include "FrmMain.h"
#include "PlatformSetup.h"
#include "SingleInstance.h"
#include "common/ProductInfo.h"
#include "platform/PathRules.h"

#include "admin/RestoreJournal.h"
#include "admin/SignatureOwner.h"
#include "billmodel/OpenBill.h"
#include "common/BillCode.h"
#include "designer/DesignerController.h"
#include "admin/UserSignature.h"
#include "platform/DaoError.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"
#include "printing/MainWindowSources.h"
#include "printing/PrintingSession.h"
#include "records/RecordStore.h"
#include "RecordEntryConnection.h"
#include "recordentry/RecordEntry.h"
#include "recordentry/RecordToolbar.h"
#include "reports/ConditionSession.h"
#include "reports/ReportSession.h"
#include "reports/SavedReportList.h"

#include <QListWidget>

namespace {

// The toolbar's print commands, carried out by the printing session.
class SessionPrintCommands : public mh::PrintCommands {
 public:
  explicit SessionPrintCommands(mh::printing::PrintingSession& session) : session_(session) {}
  void printShownRecord() override { session_.printBill(0, 1); }
  void showCalibrationWizard() override { session_.showCalibrationWizard(); }

 private:
  mh::printing::PrintingSession& session_;
};

// Printing reads the shown record from the blocks and batch records from the
// record grid; the serial number printed is the one stored with the record.
std::unique_ptr<mh::printing::PrintingSession> makePrinting(mh::FrmMain& window, mh::RecordEntry& entry) {
  namespace pr = mh::printing;
  pr::PrintSources sources;
  sources.shownRecord = [&window, &entry]() -> std::optional<pr::ShownRecord> {
    pr::ShownRecord shown;
    shown.record.id = entry.currentRecordId();
    shown.record.texts = entry.blockTexts();
    shown.newRecordPending = entry.newRecordPending();
    if (shown.newRecordPending) shown.record.id = 0;
    return shown;
  };
  // Grid row r (1 = newest) read back from the record database, so a batch
  // prints what is stored, its serial number included.
  sources.recordAtRow = [&entry](int row) -> std::optional<mh::BillRecord> {
    const qint64 id = entry.gridModel().idAtRow(row);
    if (id == 0) return std::nullopt;
    try {
      mh::BillRecord record = entry.recordStore().recordById(id);
      if (record.id == 0) return std::nullopt;
      return record;
    } catch (const mh::dao::Error&) {
      return std::nullopt;
    }
  };
  sources.showTexts = [&entry](const QVector<QString>& texts) {
    for (int i = 1; i < texts.size(); ++i) entry.setBlockText(i, texts[i]);
  };
  sources.photos = [&window, &entry](const mh::BillRecord& record) {
    return pr::StoredPhotos(entry.recordStore(), window.openBill().tpl, record);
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
  return std::make_unique<pr::PrintingSession>(
      window.openBill(), std::move(sources),
      [&window](mh::ProtectedAction action) { return window.checkPermission(action); }, &window);
}

// The report wizard and the saved-scheme runner; the condition in force is
// the record grid's query.
std::unique_ptr<mh::reports::ReportSession> makeReports(mh::FrmMain& window, mh::RecordEntry& entry) {
  mh::reports::ReportContext context;
  context.parent = &window;
  context.bill = [&window]() -> const mh::BillTemplate& { return window.openBill().tpl; };
  context.recordDatabasePath = [&window] { return mh::RecordDatabasePath(window.openBill().tpl.code); };
  context.condition = [&entry] { return entry.query(); };
  context.setCondition = [&entry](const mh::RecordQuery& query) { entry.setQuery(query); };
  return std::make_unique<mh::reports::ReportSession>(std::move(context));
}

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
  mh::FrmMain window(nullptr, &openBill);
  // A signature goes into a block only after its owner proved his password.
  window.designer().setSignatureCheck([](const QString& reason, QString& operatorName) {
    const mh::admin::OperatorProof proof = mh::admin::VerifyOperator(reason);
    if (!proof.verified) return false;
    operatorName = proof.operatorName;
    return true;
  });

  // Record entry lives on the window's controls as long as the window (its
  // child); printing and reports read the record it shows and its grid.
  mh::RecordEntry* entry = mh::ConnectRecordEntry(window);
  // The query button's dialog: its rows and name prompt outlive each opening.
  auto conditions = std::make_shared<mh::ConditionSession>();
  auto* recordToolbar = mh::ConnectRecordToolbar(
      window, *entry,
      [conditions](const mh::BillTemplate& bill, const QString& recordDb, const mh::RecordQuery& current,
                   QWidget* parent) { return conditions->run(bill, recordDb, current, parent); });

  const auto printing = makePrinting(window, *entry);
  SessionPrintCommands printCommands(*printing);
  window.setPrintCommands(&printCommands);
  QObject::connect(recordToolbar, &mh::RecordToolbar::batchPrintRequested, &window, [&] {
    printing->batchPrint(entry->gridModel().recordCount(),
                         [&window](const QString& text) { window.setPanelText(1, text); });
  });

  const auto reports = makeReports(window, *entry);
  auto* savedReports = new mh::reports::SavedReportList(
      *window.lst_RPT, *reports, [&window] { return mh::RecordDatabasePath(window.openBill().tpl.code); });
  QObject::connect(recordToolbar, &mh::RecordToolbar::savedReportsRequested, savedReports,
                   [savedReports] { savedReports->showFromToolbar(); });
  if (!window.load()) return 0;
  window.show();
  return app.exec();
}
