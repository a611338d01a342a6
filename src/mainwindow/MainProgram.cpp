// The main program composed around its window: record entry and its toolbar, printing and reports wired to the
// window's controls.
#include "MainProgram.h"

#include "PrintCommands.h"
#include "RecordPanel.h"
#include "StartupPictures.h"
#include "WindowStartup.h"
#include "common/PermissionGate.h"

#include "admin/StartupLogin.h"
#include "admin/UserSignature.h"
#include "common/BillCode.h"
#include "designer/DesignerController.h"
#include "platform/DaoError.h"
#include "printing/PrintingSession.h"
#include "printing/StoredPhotos.h"
#include "records/RecordStore.h"
#include "records/RecordsAtRows.h"
#include "recordentry/EngineNoticeBoxes.h"
#include "recordentry/RecordEntry.h"
#include "recordentry/RecordToolbar.h"
#include "reports/ConditionSession.h"
#include "reports/ReportSession.h"
#include "platform/PictureBox.h"
#include "platform/PicturePrefetch.h"
#include "reports/SavedReportList.h"
#include "reports/SavedReportListOwner.h"

#include <QListWidget>

namespace {

// The toolbar's print commands, carried out by the printing session.
class SessionPrintCommands : public mh::PrintCommands {
 public:
  explicit SessionPrintCommands(mh::printing::PrintingSession& session) : session_(session) {}
  void printShownRecord() override { session_.printShownRecord(); }
  void showCalibrationWizard() override { session_.showCalibrationWizard(); }

 private:
  mh::printing::PrintingSession& session_;
};

// Printing reads the shown record from the blocks and batch records from the
// record grid; the serial number printed is the one stored with the record.
class RecordEntryPrintSources : public mh::printing::PrintSources {
 public:
  RecordEntryPrintSources(const mh::OpenBill& bill, mh::RecordEntry& entry) : bill_(bill), entry_(entry) {}

  std::optional<mh::printing::ShownRecord> shownRecord() override {
    mh::printing::ShownRecord shown;
    shown.record.id = entry_.currentRecordId();
    shown.record.texts = entry_.blockTexts();
    shown.newRecordPending = entry_.newRecordPending();
    if (shown.newRecordPending) shown.record.id = 0;
    // Printed as the canvas shows it: a photo just chosen is on the paper
    // before the record is saved.
    shown.photos = entry_.photoBoxes().shownPhotos();
    return shown;
  }

  // Grid row r (1 = newest) read back from the record database, so a batch
  // prints what is stored, its serial number included.
  std::optional<mh::BillRecord> recordAtRow(int row) override {
    const qint64 id = entry_.gridModel().idAtRow(row);
    if (id == 0) return std::nullopt;
    try {
      mh::BillRecord record = entry_.recordStore().recordById(id);
      if (record.id == 0) return std::nullopt;
      return record;
    } catch (const mh::dao::Error&) {
      return std::nullopt;
    }
  }

  // A batch's rows read together.
  QVector<std::optional<mh::BillRecord>> recordsAtRows(int firstRow, int lastRow) override {
    return mh::RecordsAtRows(entry_.recordStore(), firstRow, lastRow,
                             [this](int row) { return entry_.gridModel().idAtRow(row); });
  }

  // As the grid's selection does: the row selected, its record in the blocks.
  void showGridRow(int row) override { entry_.selectGridRow(row); }

  bool typingUnsaved() override { return entry_.recordChanged(); }

  void showTexts(const QVector<QString>& texts) override { entry_.setBlockTexts(texts); }

  void showNotices(const mh::EngineNotices& notices) override { mh::ShowEngineNotices(notices); }

  QHash<mh::BlockNumber, QImage> storedPhotos(const mh::BillRecord& record) override {
    return mh::printing::StoredPhotos(entry_.recordStore(), bill_.tpl, record);
  }

  // Null when the operator has no signature or it cannot be read.
  QImage signature(const QString& operatorName) override {
    QImage picture;
    try {
      mh::admin::LoadUserSignature(operatorName, picture);
    } catch (const mh::dao::Error&) {
      picture = QImage();
    }
    return picture;
  }

 private:
  const mh::OpenBill& bill_;
  mh::RecordEntry& entry_;
};

std::unique_ptr<mh::printing::PrintingSession> makePrinting(mh::MainWindow& window, mh::RecordEntry& entry) {
  return std::make_unique<mh::printing::PrintingSession>(
      window.openBill(), std::make_unique<RecordEntryPrintSources>(window.openBill(), entry), window.permissionGate(),
      &window);
}

// What the reports work on: the bill type open in the window, and as the
// condition in force the record grid's query; the window's saved-report list.
class RecordGridReportHost : public mh::reports::ReportHost, public mh::reports::SavedReportListOwner {
 public:
  RecordGridReportHost(mh::MainWindow& window, mh::RecordEntry& entry) : window_(window), entry_(entry) {}
  const mh::BillTemplate& openBill() const override { return window_.openBill().tpl; }
  QString recordDatabasePath() const override { return mh::RecordDatabasePath(window_.openBill().tpl.code); }
  mh::RecordQuery conditionInForce() const override { return entry_.query(); }
  void putConditionInForce(const mh::RecordQuery& condition) override { entry_.setQuery(condition); }
  QListWidget& savedReportList() override { return window_.recordPanel().savedReportList(); }

 private:
  mh::MainWindow& window_;
  mh::RecordEntry& entry_;
};

// The report wizard and the saved-scheme runner.
std::unique_ptr<mh::reports::ReportSession> makeReports(mh::reports::ReportHost& host, mh::MainWindow& window,
                                                        std::shared_ptr<mh::NamePrompt> namePrompt) {
  mh::reports::ReportContext context;
  context.namePrompt = std::move(namePrompt);
  context.parent = &window;
  return std::make_unique<mh::reports::ReportSession>(host, std::move(context));
}

}  // namespace

namespace mh {

MainProgram::MainProgram() = default;

MainProgram::~MainProgram() = default;

void MainProgram::compose(std::unique_ptr<PicturePrefetch> startupPictures) {
  window_ = std::make_unique<MainWindow>(nullptr, &openBill_, std::move(startupPictures));
  MainWindow& window = *window_;
  // Record entry lives on the window's controls as long as the window (its
  // child); printing and reports read the record it shows and its grid.
  RecordEntry* entry = window.recordPanel().connectRecordEntry();
  // The query button's dialog: its rows and name prompt outlive each opening
  // (the toolbar keeps it). The name prompt offers the last name accepted,
  // whether for a condition or a report scheme.
  const auto namePrompt = std::make_shared<NamePrompt>();
  auto* recordToolbar = window.recordPanel().connectRecordToolbar(
      *entry,
      [conditions = std::make_shared<ConditionSession>(namePrompt)](const BillTemplate& bill, const QString& recordDb, const RecordQuery& current,
                                 QWidget* parent) { return conditions->run(bill, recordDb, current, parent); });

  printing_ = makePrinting(window, *entry);
  printCommands_ = std::make_unique<SessionPrintCommands>(*printing_);
  window.setPrintCommands(printCommands_.get());
  QObject::connect(recordToolbar, &RecordToolbar::batchPrintRequested, &window, [this, entry] {
    printing_->batchPrint(entry->gridModel().recordCount(),
                          [this](const QString& text) { window_->setPanelText(StatusPanel::Current, text); });
  });

  auto reportHost = std::make_unique<RecordGridReportHost>(window, *entry);
  RecordGridReportHost& gridReports = *reportHost;
  reportHost_ = std::move(reportHost);
  reports_ = makeReports(gridReports, window, namePrompt);
  auto* savedReports = new reports::SavedReportList(gridReports, *reports_, gridReports, &window);
  QObject::connect(recordToolbar, &RecordToolbar::savedReportsRequested, savedReports,
                   [this, savedReports] { savedReports->showFromToolbar(window_->recordPanel().savedReportListPlace()); });
}

bool MainProgram::start() {
  WindowStartup::settleSkinSetting();
  // The window's pictures are decoded while the login is asked.
  std::unique_ptr<PicturePrefetch> startupPictures = StartupPictures::prefetch();
  const auto build = [this, &startupPictures] {
    compose(std::move(startupPictures));
    window_->startup().fillForStart();
  };
  admin::LoggedInOperator loggedIn;
  const admin::StartupLoginResult login = admin::RunStartupLogin(loggedIn, build);
  if (!login.proceed) return false;
  if (!window_) build();
  window_->setLoggedInOperator(loggedIn);
  window_->startup().finishStart(login.userCaption);
  window_->show();
  return true;
}

}  // namespace mh
