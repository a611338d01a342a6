#pragma once
// A program folder with the delivered main database, its template, an empty
// record database template and billsort.ini; scripted dialogs and a gate that
// records what it was asked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "../support/TempFolder.h"
#include "billtypes/WizardServices.h"
#include "common/ProtectedAction.h"
#include "platform/DaoDatabase.h"
#include "platform/Gbk.h"
#include "platform/PathRules.h"
#include "platform/ScriptedDialogs.h"
#include "common/MainDatabasePath.h"

namespace billtypestest {

inline QString schemaText(const char* name) {
  QFile file(QStringLiteral(MH_SOURCE_DIR "/schema/") + QString::fromLatin1(name));
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

// Makes a program folder's data/ in folder: main database, template, record template.
inline void makeProgramFolder(const TempFolder& folder) {
  QDir(folder.path()).mkpath(QStringLiteral("data"));
  QDir(folder.path()).mkpath(QStringLiteral("temp"));
  auto db = mh::dao::Database::open(folder.file(QStringLiteral("data/mhpy_bill.pr1")),
                                    mh::dao::Database::OpenMode::Create);
  db->executeScript(schemaText("main_db.sql"));
  db->close();
  QFile::copy(folder.file(QStringLiteral("data/mhpy_bill.pr1")), folder.file(QStringLiteral("data/mhpy_bill.pr2")));
  auto rec = mh::dao::Database::open(folder.file(QStringLiteral("data/mhpy_data.dat")),
                                     mh::dao::Database::OpenMode::Create);
  rec->executeScript(schemaText("record_db.sql"));
  rec->close();
}

class BillTypesFixture : public ::testing::Test, public mh::billtypes::WizardHost {
 protected:
  void SetUp() override {
    useFolder(folder);
    services.host = this;
    services.resolution = mh::Resolution::uniform(96);
    services.openBill = &openBill;
  }
  void TearDown() override {
  }

  // The window's side of the wizard: a gate that records what it was asked.
  bool checkPermission(mh::ProtectedAction action) override {
    gates << mh::ActionText(action);
    return gateAnswer;
  }
  void refreshTree() override { ++treeRefreshes; }
  void openBillTypeImported() override {}

  mh::OpenBill openBill;  // the bill type open in the main window

  void useFolder(const TempFolder& f) {
    mh::paths::setProgramFolder(f.path());
    if (!QFileInfo::exists(f.file(QStringLiteral("data/mhpy_bill.pr2")))) makeProgramFolder(f);
  }

  void writeCategories(const QString& lines) {
    folder.write(QStringLiteral("billsort.ini"), mh::gbk::encode(QStringLiteral("[票据种类]\r\n") + lines));
  }

  std::shared_ptr<mh::dao::Database> mainDb() { return mh::dao::Database::open(mh::MainDatabasePath()); }

  // Adds a bill type row and n blocks.
  void addBillType(const QString& code, const QString& name, int blocks = 0, const QVariant& picture = QVariant()) {
    auto db = mainDb();
    db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称], PaperWidthMM, PaperHeightMM, "
                               "BackgroundPicture) VALUES (?, ?, 210, 99.5, ?)"),
                {code, name, picture});
    for (int i = 1; i <= blocks; ++i)
      db->execute(QStringLiteral("INSERT INTO shuxing ([字块序号], TipText, [隶属票种], LeftMM, TopMM, WidthMM, "
                                 "HeightMM, AutoMode) VALUES (?, ?, ?, 10, 10, 30, 8, '0/0')"),
                  {i, QStringLiteral("块%1").arg(i), code});
    db->close();
  }

  QVariant cell(const QString& sql, const QVariantList& params = {}) {
    auto db = mainDb();
    const QVariant v = db->scalar(sql, params);
    db->close();
    return v;
  }

  TempFolder folder;
  mh::DialogScript script;
  mh::billtypes::WizardServices services;
  bool gateAnswer = true;
  QStringList gates;
  int treeRefreshes = 0;
};

}  // namespace billtypestest
