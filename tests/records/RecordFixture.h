#pragma once
// A bill type "01-A" with its blocks in a main database, the empty record
// database template, and the paths of its record database, in a scratch folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TempFolder.h"
#include "billmodel/BillTemplate.h"
#include "billmodel/BillTemplateStore.h"
#include "billmodel/OpenBill.h"
#include "platform/DaoDatabase.h"
#include "records/RecordDatabaseBuilder.h"
#include "records/RecordStore.h"

namespace mh::testing {

struct BlockSpec {
  const char* mnemonic;
  const char* role;
  const char* autoMode = "0/0";
};

class RecordFixture : public ::testing::Test {
 protected:
  static QString schema(const char* name) {
    QFile file(QStringLiteral(MH_SOURCE_DIR "/schema/") + QString::fromUtf8(name));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
  }

  void SetUp() override {
    // The main database where the program looks for it once the scratch
    // folder is made the program folder.
    QDir().mkpath(folder.file(QStringLiteral("data")));
    auto main = dao::Database::open(mainDb(), dao::Database::OpenMode::Create);
    main->executeScript(schema("main_db.sql"));
    main->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称], NumberCounter) VALUES ('01-A', '收据', ?)"),
                  {QStringLiteral("K0001")});
    main->close();
    auto tpl = dao::Database::open(recordTemplate(), dao::Database::OpenMode::Create);
    tpl->executeScript(schema("record_db.sql"));
    tpl->close();
  }

  // Gives the bill these blocks (in shuxing and in the open bill).
  void setBlocks(std::initializer_list<BlockSpec> specs) {
    bill.tpl = BillTemplate{};
    bill.tpl.code = QStringLiteral("01-A");
    bill.tpl.hasRow = true;
    for (const BlockSpec& s : specs) {
      TemplateBlock b;
      b.mnemonic = QString::fromUtf8(s.mnemonic);
      b.statRole = QString::fromUtf8(s.role);
      b.autoMode = QString::fromUtf8(s.autoMode);
      bill.tpl.addBlock(b);
    }
    ASSERT_TRUE(BillTemplateStore(mainDb()).saveBlocks(bill.tpl).isEmpty());
  }

  QVector<StatisticRole> roles() const {
    QVector<StatisticRole> r;
    for (const TemplateBlock& b : bill.tpl.blocks()) r << b.role();
    return r;
  }

  // Builds the record database ("新") with no record.
  void buildEmpty() {
    RecordDatabaseBuild build;
    build.templatePath = recordTemplate();
    build.targetPath = recordDb();
    build.roles = roles();
    ASSERT_TRUE(BuildRecordDatabase(build).ok);
  }

  static BillRecord record(std::initializer_list<const char*> texts, qint64 id = 0) {
    BillRecord r;
    r.id = id;
    for (const char* t : texts) r.texts << QString::fromUtf8(t);
    return r;
  }

  QVariant stored(const QString& sql, const QVariantList& params = {}) const {
    auto db = dao::Database::open(recordDb());
    const QVariant v = db->scalar(sql, params);
    db->close();
    return v;
  }

  QString mainDb() const { return folder.file(QStringLiteral("data/mhpy_bill.pr2")); }
  QString recordTemplate() const { return folder.file(QStringLiteral("mhpy_data.dat")); }
  QString recordDb() const { return folder.file(QStringLiteral("data_01-A.dat")); }
  RecordStore store() const { return RecordStore(recordDb(), QStringLiteral("01-A")); }

  TempFolder folder;
  OpenBill bill;
};

}  // namespace mh::testing
