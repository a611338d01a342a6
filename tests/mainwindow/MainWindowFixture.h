#pragma once
// A program folder with a main database, billsort.ini and Set.ini, and a main
// window loaded from it with scripted dialogs and recording hooks.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTextEdit>
#include <memory>

#include "FrmMain.h"
#include "TempFolder.h"
#include "common/Globals.h"
#include "common/ProtectedAction.h"
#include "platform/DaoDatabase.h"
#include "platform/Gbk.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    mh::paths::setProgramFolder(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("data"));
    QDir(folder.path()).mkpath(QStringLiteral("skin/默认皮肤/AN"));
    QDir(folder.path()).mkpath(QStringLiteral("skin/新心情"));
    mh::gCurrentBillCode.clear();
    mh::gBillLocked = true;
    auto db = mh::dao::Database::open(folder.file(QStringLiteral("data/mhpy_bill.pr2")),
                                      mh::dao::Database::OpenMode::Create);
    db->execute(QStringLiteral("CREATE TABLE zhong (ID INTEGER PRIMARY KEY AUTOINCREMENT, [票据代码] TEXT COLLATE NOCASE, "
                               "[票种名称] TEXT COLLATE NOCASE)"));
    db->close();
  }

  void TearDown() override {
    window.reset();
    mh::gCurrentBillCode.clear();
    mh::gBillLocked = true;
  }

  void addBillTypes(const QList<QPair<QString, QString>>& rows) {
    auto db = mh::dao::Database::open(folder.file(QStringLiteral("data/mhpy_bill.pr2")));
    for (const auto& row : rows) {
      db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称]) VALUES (?, ?)"), {row.first, row.second});
    }
    db->close();
  }

  void writeGbk(const QString& name, const QString& text) { folder.write(name, mh::gbk::encode(text)); }

  // Loads the main window; the login hook answers with loginCaption.
  bool loadWindow(bool proceed = true) {
    window = std::make_unique<mh::FrmMain>();
    mh::MainHooks& h = window->hooks();
    h.startupLogin = [this, proceed](QString& caption) {
      caption = loginCaption;
      return proceed;
    };
    h.checkPermission = [this](mh::ProtectedAction action) {
      gates << mh::ActionText(action);
      return gateAnswer;
    };
    h.showCategoryDialog = [this] { calls << QStringLiteral("FrmPJdl"); };
    h.printBill = [this](qint32 record, int copies) {
      calls << QStringLiteral("PrintBill(%1,%2)").arg(record).arg(copies);
    };
    h.addNEWmx = [this](int mode) {
      calls << QStringLiteral("addNEWmx(%1)").arg(mode);
      window->state().mNewRecordPending = -1;  // as record entry marks a prepared record
    };
    h.addNEWzk = [this](mh::BlockInsertion mode) { calls << QStringLiteral("addNEWzk(%1)").arg(int(mode)); };
    h.showStatisticsPreparation = [this](mh::RecordDatabaseMode mode) {
      calls << QStringLiteral("FrmBat(%1)").arg(mode == mh::RecordDatabaseMode::New ? u"新" : u"补");
    };
    return window->load();
  }

  // Opens a bill type the way the designer would: its code and n blocks.
  void openBill(const QString& code, int blocks) {
    mh::gCurrentBillCode = code;
    for (int i = 1; i <= blocks; ++i) {
      auto* block = new QTextEdit(window->PicK);
      window->TXT_mo.append(block);
    }
    window->state().mBlocksSavedCode = code;
  }

  TempFolder folder;
  mh::DialogScript script;
  std::unique_ptr<mh::FrmMain> window;
  QString loginCaption;
  bool gateAnswer = true;
  QStringList gates;
  QStringList calls;
};
