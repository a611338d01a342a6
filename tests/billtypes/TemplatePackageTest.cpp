// Template packages: export and import between program folders, and packages
// made by hand to break the import.
#include <QImage>

#include "BillTypesFixture.h"
#include "billtypes/TemplateExport.h"
#include "billtypes/TemplateImport.h"

using namespace mh::billtypes;
using Answer = mh::Dialogs::Answer;

namespace {

class TemplatePackage : public billtypestest::BillTypesFixture {
 protected:
  void SetUp() override {
    BillTypesFixture::SetUp();
    savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    addBillType(QStringLiteral("01-01"), QStringLiteral("支票"), 3, QByteArray("BMpicture"));
    mh::gCurrentBillCode = QStringLiteral("01-01");
    makeRecords(folder, {{QStringLiteral("甲"), 1.5}, {QStringLiteral("乙"), 2.5}, {QStringLiteral("丙"), 3.5}});
  }
  void TearDown() override {
    qputenv("HOME", savedHome);
    BillTypesFixture::TearDown();
  }

  // A record database of 01-01 in f with two block columns; record i (from 1)
  // gets one photo whose bytes name its text, except the first.
  void makeRecords(const TempFolder& f, const QList<QPair<QString, double>>& rows) {
    const QString path = f.file(QStringLiteral("data/data_01-01.dat"));
    QFile::copy(f.file(QStringLiteral("data/mhpy_data.dat")), path);
    auto db = mh::dao::Database::open(path);
    db->execute(QStringLiteral("ALTER TABLE pj_rec ADD COLUMN [第1列] TEXT COLLATE NOCASE"));
    db->execute(QStringLiteral("ALTER TABLE pj_rec ADD COLUMN [第2列] DOUBLE"));
    for (const auto& row : rows) {
      db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列], [第2列]) VALUES (?, ?)"), {row.first, row.second});
      if (row.first == rows.first().first) continue;
      db->execute(QStringLiteral("INSERT INTO photo ([票据代码], [票据记录号], [字段号], PhotoPicture) VALUES "
                                 "('01-01', ?, '2', ?)"),
                  {QString::number(db->lastInsertId()), row.first.toUtf8()});
    }
    db->close();
  }

  QString exportPackage(bool withRecords) {
    script->paths.enqueue(out.file(QStringLiteral("pkg")));
    script->answers.enqueue(withRecords ? Answer::Yes : Answer::No);
    EXPECT_TRUE(ExportTemplate(services));
    return out.file(QStringLiteral("pkg.mhpy"));
  }

  bool importPackage(const QString& path) {
    script->paths.enqueue(path);
    return ImportTemplate(services);
  }

  // The other installation, which knows category 01 already.
  void useFresh() {
    useFolder(fresh);
    fresh.write(QStringLiteral("billsort.ini"), mh::gbk::encode(QStringLiteral("[票据种类]\r\n01=支票类\r\n")));
  }

  // Each photo's bytes with the text of the record it hangs under.
  QStringList photosWithRecords(const TempFolder& f) {
    auto db = mh::dao::Database::open(f.file(QStringLiteral("data/data_01-01.dat")));
    QStringList result;
    for (auto rs = db->query(QStringLiteral("SELECT CAST(p.PhotoPicture AS TEXT), r.[第1列] FROM photo p LEFT JOIN "
                                            "pj_rec r ON r.ID = CAST(p.[票据记录号] AS INTEGER) ORDER BY p.ID"));
         !rs.eof(); rs.moveNext())
      result << rs.text(0) + QLatin1Char('=') + rs.text(1);
    db->close();
    return result;
  }

  int recordCount(const TempFolder& f) {
    auto db = mh::dao::Database::open(f.file(QStringLiteral("data/data_01-01.dat")));
    const int n = db->scalar(QStringLiteral("SELECT count(*) FROM pj_rec")).toInt();
    db->close();
    return n;
  }

  TempFolder home, out, fresh;
  QByteArray savedHome;
};

TEST_F(TemplatePackage, RoundTripIntoAFreshProgramFolderCarriesBlocksRecordsAndPhotos) {
  const QString package = exportPackage(true);
  EXPECT_EQ(script->last()->text, QStringLiteral("★成功导出模板【01-01】(3个打印字块)\r\n★同时，导出了数据库记录。\r\n"
                                                 "注：模版可在任意安装了本软件的电脑导入！\r\n\r\n") + package);
  EXPECT_EQ(gates, QStringList{QStringLiteral("票据导出")});

  useFresh();
  ASSERT_TRUE(importPackage(package));
  EXPECT_EQ(script->last()->text, QStringLiteral("★成功导入模板【01-01】的3个打印字块!")) << script->last()->text.toStdString();
  EXPECT_EQ(cell(QStringLiteral("SELECT BackgroundPicture FROM zhong WHERE [票据代码] = '01-01'")).toByteArray(),
            QByteArray("BMpicture"));
  EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM shuxing WHERE [隶属票种] = '01-01'")).toInt(), 3);
  EXPECT_EQ(recordCount(fresh), 3);
  EXPECT_EQ(photosWithRecords(fresh), (QStringList{QStringLiteral("乙=乙"), QStringLiteral("丙=丙")}));
  {
    auto db = mh::dao::Database::open(fresh.file(QStringLiteral("data/data_01-01.dat")));
    EXPECT_EQ(db->tables(), (QStringList{QStringLiteral("pj_rec"), QStringLiteral("photo"), QStringLiteral("rpt"),
                                         QStringLiteral("tj")}));
    EXPECT_EQ(db->columns(QStringLiteral("pj_rec")).size(), 4);
  }

  // Again, appending: every record is a repeat and goes, and so do its photos.
  script->answers.enqueue(Answer::Yes);  // overwrite the bill type
  script->answers.enqueue(Answer::Yes);  // append the records
  ASSERT_TRUE(importPackage(package));
  EXPECT_TRUE(script->last()->text.startsWith(
      QStringLiteral("★成功导入模板【01-01】的3个打印字块!\r\n\r\n★数据库1已导入0条记录，并删除了重复的部分。")));
  EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM zhong")).toInt(), 1);
  EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM shuxing")).toInt(), 3);
  EXPECT_EQ(recordCount(fresh), 3);
  EXPECT_EQ(photosWithRecords(fresh).size(), 2);
}

TEST_F(TemplatePackage, AppendedRecordsTakeNewIdsAndTheirPhotosFollow) {
  const QString package = exportPackage(true);
  useFresh();
  // The same IDs 1..2 are taken here by other records with their own photos.
  makeRecords(fresh, {{QStringLiteral("本地一"), 9}, {QStringLiteral("本地二"), 8}});
  script->answers.enqueue(Answer::Yes);
  ASSERT_TRUE(importPackage(package));
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("数据库1已导入3条记录，并删除了重复的部分。")));
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("数据库2已导入2条记录。")) ||
              script->last()->text.contains(QStringLiteral("数据库2已导入2条记录，并删除了重复的部分。")));
  EXPECT_EQ(recordCount(fresh), 5);
  EXPECT_EQ(photosWithRecords(fresh), (QStringList{QStringLiteral("本地二=本地二"), QStringLiteral("乙=乙"),
                                                   QStringLiteral("丙=丙")}));
}

TEST_F(TemplatePackage, ExportPassesItsGateBeforeTouchingTheRecords) {
  gateAnswer = false;
  EXPECT_FALSE(ExportTemplate(services));
  EXPECT_FALSE(QDir(home.file(QStringLiteral("TADU backup"))).exists());
  EXPECT_TRUE(script->shown.isEmpty());

  // A bill type without blocks leaves no file behind.
  gateAnswer = true;
  addBillType(QStringLiteral("01-02"), QStringLiteral("空"));
  mh::gCurrentBillCode = QStringLiteral("01-02");
  script->paths.enqueue(out.file(QStringLiteral("empty.mhpy")));
  EXPECT_TRUE(ExportTemplate(services));
  EXPECT_EQ(script->last()->text, QStringLiteral("您选择的票据01-02没有可用字块，故而不能够导出！"));
  EXPECT_FALSE(QFileInfo::exists(out.file(QStringLiteral("empty.mhpy"))));
  EXPECT_FALSE(QFileInfo::exists(out.file(QStringLiteral("empty.mhpy.mhpy"))));
}

TEST_F(TemplatePackage, DamagedOrForeignPackagesAreRefusedAndChangeNothing) {
  const QString good = exportPackage(true);
  auto crafted = [&](const QString& name, const std::function<void(mh::dao::Database&)>& change) {
    const QString path = out.file(name);
    QFile::copy(good, path);
    auto db = mh::dao::Database::open(path);
    change(*db);
    db->close();
    return path;
  };
  QFile whole(good);
  whole.open(QIODevice::ReadOnly);
  out.write(QStringLiteral("truncated.mhpy"), whole.read(whole.size() / 2));
  out.write(QStringLiteral("text.mhpy"), "just some text, no database");

  const QStringList refused = {
      out.file(QStringLiteral("truncated.mhpy")),
      out.file(QStringLiteral("text.mhpy")),
      crafted(QStringLiteral("path.mhpy"),
              [](mh::dao::Database& db) {
                db.execute(QStringLiteral("UPDATE zhong SET [票据代码] = '01-../../evil'"));
                db.execute(QStringLiteral("UPDATE shuxing SET [隶属票种] = '01-../../evil'"));
              }),
      crafted(QStringLiteral("quote.mhpy"),
              [](mh::dao::Database& db) {
                db.execute(QStringLiteral("UPDATE zhong SET [票据代码] = '01-x'' OR 1=1'"));
                db.execute(QStringLiteral("UPDATE shuxing SET [隶属票种] = '01-x'' OR 1=1'"));
              }),
      crafted(QStringLiteral("noid.mhpy"),
              [](mh::dao::Database& db) {
                db.execute(QStringLiteral("DROP TABLE data_rpt"));
                db.execute(QStringLiteral("CREATE TABLE data_rpt (x TEXT)"));
              }),
      crafted(QStringLiteral("nozhong.mhpy"), [](mh::dao::Database& db) { db.execute(QStringLiteral("DROP TABLE zhong")); }),
  };
  useFresh();
  for (const QString& path : refused) {
    ASSERT_TRUE(importPackage(path));
    EXPECT_TRUE(script->last()->text.startsWith(QStringLiteral("无法导入模板："))) << path.toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM zhong")).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(fresh.file(QStringLiteral("data/data_01-01.dat"))));
  }
  EXPECT_FALSE(QFileInfo::exists(fresh.file(QStringLiteral("evil.dat"))));

  // Unknown "data_" tables are left behind; the known ones come.
  const QString odd = crafted(QStringLiteral("odd.mhpy"), [](mh::dao::Database& db) {
    db.execute(QStringLiteral("CREATE TABLE data_usr (ID INTEGER PRIMARY KEY, secret TEXT)"));
    db.execute(QStringLiteral("CREATE TABLE \"data_x\"\"; DROP TABLE zhong; --\" (ID INTEGER PRIMARY KEY)"));
  });
  ASSERT_TRUE(importPackage(odd));
  EXPECT_TRUE(script->last()->text.startsWith(QStringLiteral("★成功导入模板【01-01】")));
  auto db = mh::dao::Database::open(fresh.file(QStringLiteral("data/data_01-01.dat")));
  EXPECT_EQ(db->tables().size(), 4);
  EXPECT_FALSE(db->tableExists(QStringLiteral("usr")));
}

TEST_F(TemplatePackage, WithoutRecordsNoQuestionAndNoRecordDatabase) {
  const QString package = exportPackage(false);
  useFresh();
  ASSERT_TRUE(importPackage(package));
  EXPECT_EQ(script->last()->text, QStringLiteral("★成功导入模板【01-01】的3个打印字块!"));
  EXPECT_FALSE(QFileInfo::exists(fresh.file(QStringLiteral("data/data_01-01.dat"))));

  // Cancel to the records question imports the bill type only.
  const QString withRecords = [&] {
    useFolder(folder);
    return exportPackage(true);
  }();
  useFresh();
  makeRecords(fresh, {{QStringLiteral("本地"), 1}});
  script->answers.enqueue(Answer::Yes);     // overwrite
  script->answers.enqueue(Answer::Cancel);  // records
  ASSERT_TRUE(importPackage(withRecords));
  EXPECT_EQ(script->last()->text, QStringLiteral("★成功导入模板【01-01】的3个打印字块!\r\n  但，未导入数据。"));
  EXPECT_EQ(recordCount(fresh), 1);
}

}  // namespace
