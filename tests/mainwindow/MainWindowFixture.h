#pragma once
// A program folder with a main database, billsort.ini and Set.ini, and a main
// window loaded from it with scripted dialogs and recording hooks.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QStringList>
#include <QTextEdit>
#include <memory>

#include "MainWindow.h"
#include "BillTypeTree.h"
#include "MainToolbar.h"
#include "ToolbarCommands.h"
#include "PrintCommands.h"
#include "ProgramExit.h"
#include "RecordCommands.h"
#include "RecordPanel.h"
#include "WindowStartup.h"
#include "WindowStatusBar.h"
#include "common/PermissionGate.h"
#include "ScriptedAdministration.h"
#include "TempFolder.h"
#include "billtypes/WizardServices.h"
#include "designer/BlockView.h"
#include "designer/DesignerController.h"
#include "common/BillCode.h"
#include "common/ProtectedAction.h"
#include "records/RecordStore.h"
#include "platform/DaoDatabase.h"
#include "platform/Gbk.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "WindowControls.h"

// Record entry as the window sees it: each command noted, the new record
// marked pending as record entry marks a prepared one.
class RecordingRecords : public mh::RecordCommands {
 public:
  RecordingRecords(QStringList& calls, std::unique_ptr<mh::MainWindow>& window) : calls_(calls), window_(window) {}
  std::function<void(bool showReport)> save;
  bool pending = false;  // a new record prepared and not saved
  bool changed = false;  // the record shown typed into
  QStringList opened;  // the open bill's code each time record entry was told of an opening
  int gridReloads = 0;

  void billTypeOpened() override { opened << window_->openBill().code(); }
  void photoBoxesChanged() override {}
  void lockChanged() override {}
  void showRecords() override { ++gridReloads; }
  void rereadRecordsForLayout() override { ++gridReloads; }
  void prepareNewRecord(int mode) override {
    calls_ << QStringLiteral("startNewRecord(%1)").arg(mode);
    pending = true;
  }
  QString recalcAutoBlocks() override { return QString(); }
  void saveRecord(bool showReport) override {
    calls_ << QStringLiteral("saveRecord");
    if (save) save(showReport);
  }
  bool newRecordPending() const override { return pending; }
  bool recordChanged() const override { return changed; }
  void showStatisticsPreparation(mh::RecordDatabaseMode mode) override {
    calls_ << QStringLiteral("StatisticRolesDialog(%1)").arg(mode == mh::RecordDatabaseMode::New ? u"新" : u"补");
  }
  // The open bill type's record database, as record entry keeps it.
  const mh::RecordStore& recordStore() const override {
    const QString code = window_->openBill().code();
    if (!store_ || store_->billCode() != code) store_.emplace(mh::RecordDatabasePath(code), code);
    return *store_;
  }

 private:
  QStringList& calls_;
  std::unique_ptr<mh::MainWindow>& window_;
  mutable std::optional<mh::RecordStore> store_;
};

class RecordingPrinting : public mh::PrintCommands {
 public:
  explicit RecordingPrinting(QStringList& calls) : calls_(calls) {}
  void printShownRecord() override { calls_ << QStringLiteral("printShownRecord"); }
  void showCalibrationWizard() override { calls_ << QStringLiteral("CalibrationWizard"); }

 private:
  QStringList& calls_;
};

// The bill-type wizard's dialogs, noted by name instead of shown.
class RecordingModals : public mh::billtypes::ModalRunner {
 public:
  explicit RecordingModals(QStringList& calls) : calls_(calls) {}
  void runModal(QDialog& dialog) override { calls_ << dialog.objectName(); }

 private:
  QStringList& calls_;
};

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    mh::paths::setProgramFolder(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("data"));
    QDir(folder.path()).mkpath(QStringLiteral("skin/默认皮肤/AN"));
    QDir(folder.path()).mkpath(QStringLiteral("skin/新心情"));
    auto db = mh::dao::Database::open(folder.file(QStringLiteral("data/mhpy_bill.pr2")),
                                      mh::dao::Database::OpenMode::Create);
    QFile schema(QStringLiteral(MH_SOURCE_DIR "/schema/main_db.sql"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    db->executeScript(QString::fromUtf8(schema.readAll()));
    db->close();
  }

  void TearDown() override {
    window.reset();
  }

  void addBillTypes(const QList<QPair<QString, QString>>& rows) {
    auto db = mh::dao::Database::open(folder.file(QStringLiteral("data/mhpy_bill.pr2")));
    for (const auto& row : rows) {
      db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称]) VALUES (?, ?)"), {row.first, row.second});
    }
    db->close();
  }

  void writeGbk(const QString& name, const QString& text) { folder.write(name, mh::gbk::encode(text)); }

  // Loads the main window; the login answers with loginCaption. With
  // whileChecking set, the login hands it the work it was given, as a typed
  // password being checked, and answers after it.
  bool loadWindow(bool proceed = true) {
    window = std::make_unique<mh::MainWindow>();
    auto scripted = std::make_unique<ScriptedAdministration>();
    admin = scripted.get();
    admin->login = [this, proceed](QString& caption, const std::function<void()>& work) {
      if (whileChecking) whileChecking(work);
      caption = loginCaption;
      return proceed;
    };
    admin->gate = [this](mh::ProtectedAction action) {
      gates << mh::ActionText(action);
      return gateAnswer;
    };
    window->setAdministration(std::move(scripted));
    window->wizardServices().modalRunner = &modals;
    window->setRecordCommands(&records);
    window->setPrintCommands(&printing);
    return window->startup().load();
  }

  // Opens a bill type the way the designer would: its code and n blocks.
  void openBill(const QString& code, int blocks) {
    window->openBill().tpl.code = code;
    for (int i = 1; i <= blocks; ++i) {
      mh::TemplateBlock b;
      b.width = mh::Distance::fromMm(30 + i);
      b.height = mh::Distance::fromMm(8);
      const int n = window->openBill().tpl.addBlock(b);
      window->addBlockView(new mh::BlockView(window->openBill().tpl, n, mh::testing::controlsOf(*window).billCanvas()));
    }
    window->designer().markBlocksSaved(code);
  }

  TempFolder folder;
  mh::DialogScript script;
  std::unique_ptr<mh::MainWindow> window;
  QString loginCaption;
  std::function<void(const std::function<void()>& work)> whileChecking;
  bool gateAnswer = true;
  QStringList gates;
  QStringList calls;
  ScriptedAdministration* admin = nullptr;  // owned by the window
  RecordingRecords records{calls, window};
  RecordingPrinting printing{calls};
  RecordingModals modals{calls};
};
