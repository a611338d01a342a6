// Template packages: export and import between program folders, and packages
// made by hand to break the import.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>

#include "BillTypesFixture.h"
#include "OtherProgram.h"
#include "billtypes/CategoryController.h"
#include "billtypes/CategoryFile.h"
#include "billtypes/TemplateExport.h"
#include "billtypes/TemplateImportCommand.h"
#include "billtypes/TemplateImportProgress.h"
#include "common/DbFiles.h"
#include "platform/SystemErrorText.h"

using namespace mh::billtypes;
using Answer = mh::Dialogs::Answer;

namespace {

// The summary's tail when every record table of an exported package came.
const QString kEveryTableImported =
    QStringLiteral("\r\n\r\n★数据库1已导入。\r\n  数据库2已导入。\r\n  数据库3已导入。\r\n  数据库4已导入。");

class TemplatePackage : public billtypestest::BillTypesFixture {
 protected:
  void SetUp() override {
    BillTypesFixture::SetUp();
    savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    addBillType(QStringLiteral("01-01"), QStringLiteral("支票"), 3, QByteArray("BMpicture"));
    openBill.tpl.code = QStringLiteral("01-01");
    makeRecords(folder, {{QStringLiteral("甲"), 1.5}, {QStringLiteral("乙"), 2.5}, {QStringLiteral("丙"), 3.5}});
  }
  void TearDown() override {
    qputenv("HOME", savedHome);
    BillTypesFixture::TearDown();
  }

  // A record database of 01-01 in f with three block columns (text, amount,
  // date), laid out as the statistics preparation makes it; record i (from 1)
  // gets one photo whose bytes name its text, except the first.
  void makeRecords(const TempFolder& f, const QList<QPair<QString, double>>& rows) {
    const QString path = f.file(QStringLiteral("data/data_01-01.dat"));
    QFile::copy(f.file(QStringLiteral("data/mhpy_data.dat")), path);
    auto db = mh::dao::Database::open(path);
    db->execute(QStringLiteral("ALTER TABLE pj_rec ADD COLUMN [第1列] TEXT COLLATE NOCASE"));
    db->execute(QStringLiteral("ALTER TABLE pj_rec ADD COLUMN [第2列] DOUBLE"));
    db->execute(QStringLiteral("ALTER TABLE pj_rec ADD COLUMN [第3列] DATE"));
    db->execute(QStringLiteral("ALTER TABLE pj_rec DROP COLUMN [保留文本]"));
    for (const auto& row : rows) {
      db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列], [第2列], [第3列]) VALUES (?, ?, '2024-03-05')"),
                  {row.first, row.second});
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

  // A copy of a package changed by SQL run on it.
  QString crafted(const QString& from, const QString& name, const QStringList& statements) {
    const QString path = out.file(name);
    QFile::remove(path);
    QFile::copy(from, path);
    auto db = mh::dao::Database::open(path);
    for (const QString& sql : statements) db->execute(sql);
    db->close();
    return path;
  }

  // A package whose records take the import long enough to be stopped or
  // killed while it writes them (30,000 more rows).
  QString packageOfManyRecords() {
    return crafted(
        exportPackage(true), QStringLiteral("many.mhpy"),
        {QStringLiteral("INSERT INTO data_pj_rec ([第1列], [第2列], [第3列]) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                        "SELECT i + 1 FROM n WHERE i < 30000) SELECT 'r' || i, i, '2024-01-01' FROM n")});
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

  // The gate, and what the test looks at when it is asked.
  bool checkPermission(mh::ProtectedAction action) override {
    if (atGate) atGate();
    return BillTypesFixture::checkPermission(action);
  }

  // The folders in the default backup folder, each with what it holds.
  QStringList backupFolders() const {
    QStringList out;
    const QDir backups(home.file(QStringLiteral("TADU backup")));
    for (const QString& name : backups.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
      out << name + QLatin1Char(':') +
                 QDir(backups.filePath(name)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u',');
    return out;
  }

  TempFolder home, out, fresh;
  QByteArray savedHome;
  std::function<void()> atGate;
};

// What another reader, the sqlite3 tool, prints for statements on a file.
QString sqliteSays(const QString& database, const QString& statements) {
  QProcess sqlite;
  sqlite.start(QStringLiteral("sqlite3"), {database, statements});
  if (!sqlite.waitForFinished()) return QStringLiteral("(sqlite3 did not finish)");
  return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// Statements that leave a package's block rows out of ID order: blocks 1, 2
// and 3 get IDs 3, 1 and 2, so only the block numbers give the blocks' order.
const QStringList kBlocksOutOfIdOrder = {
    QStringLiteral("UPDATE shuxing SET ID = ID + 1000"),
    QStringLiteral("UPDATE shuxing SET ID = CASE [字块序号] WHEN 1 THEN 3 WHEN 2 THEN 1 ELSE 2 END")};

// Roles for the three blocks of 01-01: text, amount, date.
const QString kTextAmountDate = QStringLiteral(
    "UPDATE shuxing SET StatRole = CASE [字块序号] WHEN 2 THEN '2金额' WHEN 3 THEN '1日期' ELSE '0' END");

// A dated folder as the export names it: the date, "_", the hour, minute
// and second without leading zeros.
const QRegularExpression kDatedFolder(QStringLiteral("^\\d{8}_\\d{3,6}:"));

TEST_F(TemplatePackage, RoundTripIntoAFreshProgramFolderCarriesBlocksRecordsAndPhotos) {
  const QString package = exportPackage(true);
  EXPECT_EQ(script->last()->text, QStringLiteral("★成功导出模板【01-01】(3个打印字块)\r\n★同时，导出了数据库记录。\r\n"
                                                 "注：模版可在任意安装了本软件的电脑导入！\r\n\r\n") +
                                      package);
  EXPECT_EQ(gates, QStringList{QStringLiteral("票据导出")});

  useFresh();
  ASSERT_TRUE(importPackage(package));
  EXPECT_EQ(script->last()->text, QStringLiteral("★成功导入模板【01-01】的3个打印字块!") + kEveryTableImported)
      << script->last()->text.toStdString();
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
  // The tidy-up before the export left its dated folder behind, empty.
  const QStringList backups = backupFolders();
  ASSERT_EQ(backups.size(), 1);
  EXPECT_TRUE(backups[0].contains(kDatedFolder)) << backups[0].toStdString();
  EXPECT_TRUE(backups[0].endsWith(u':')) << backups[0].toStdString();

  // Again, appending: every record is a repeat and goes, and so do its photos.
  script->answers.enqueue(Answer::Yes);  // overwrite the bill type
  script->answers.enqueue(Answer::Yes);  // append the records
  ASSERT_TRUE(importPackage(package));
  EXPECT_TRUE(script->last()->text.startsWith(
      QStringLiteral("★成功导入模板【01-01】的3个打印字块!\r\n\r\n★数据库1已导入，并删除了重复的部分。")));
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
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("数据库1已导入，并删除了重复的部分。")));
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("数据库2已导入。")) ||
              script->last()->text.contains(QStringLiteral("数据库2已导入，并删除了重复的部分。")));
  EXPECT_EQ(recordCount(fresh), 5);
  EXPECT_EQ(photosWithRecords(fresh),
            (QStringList{QStringLiteral("本地二=本地二"), QStringLiteral("乙=乙"), QStringLiteral("丙=丙")}));
}

// The record database with free pages is compacted before the gate is
// asked: a refused operator leaves it compacted, its records as they were,
// and no package.
TEST_F(TemplatePackage, ExportCompactsTheRecordsBeforeItsGate) {
  const QString recordDb = folder.file(QStringLiteral("data/data_01-01.dat"));
  {
    auto db = mh::dao::Database::open(recordDb);
    for (int i = 0; i < 200; ++i)
      db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列]) VALUES (?)"), {QString(500, QChar(u'废'))});
    db->execute(QStringLiteral("DELETE FROM pj_rec WHERE length([第1列]) = 500"));
    ASSERT_GT(db->scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong(), 0);
    db->close();
  }
  gateAnswer = false;
  EXPECT_FALSE(ExportTemplate(services));
  EXPECT_EQ(gates, QStringList{QStringLiteral("票据导出")});
  EXPECT_TRUE(script->shown.isEmpty());
  QProcess sqlite;
  sqlite.start(QStringLiteral("sqlite3"), {recordDb, QStringLiteral("PRAGMA freelist_count; SELECT group_concat([第1列]) FROM pj_rec;")});
  ASSERT_TRUE(sqlite.waitForFinished());
  EXPECT_EQ(QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed(), QStringLiteral("0\n甲,乙,丙"));
  EXPECT_TRUE(QDir(out.path()).isEmpty());

  // A bill type without blocks leaves no file behind.
  gateAnswer = true;
  addBillType(QStringLiteral("01-02"), QStringLiteral("空"));
  openBill.tpl.code = QStringLiteral("01-02");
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
      crafted(QStringLiteral("nozhong.mhpy"),
              [](mh::dao::Database& db) { db.execute(QStringLiteral("DROP TABLE zhong")); }),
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

// Everything a package holds, as a reader sees it: its objects, every table's
// columns (types, keys, constraints) and rows in order, the automatic numbers
// and the numbers of the file header. Not the text the tables were declared
// with.
QStringList packageContents(const QString& path) {
  auto db = mh::dao::Database::open(path);
  QStringList contents;
  for (const char* number : {"user_version", "application_id", "encoding", "freelist_count"})
    contents << QString::fromLatin1(number) + QLatin1Char('=') +
                    db->scalar(QStringLiteral("PRAGMA ") + QString::fromLatin1(number)).toString();
  QStringList tables;
  for (auto rs = db->query(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master ORDER BY name")); !rs.eof();
       rs.moveNext()) {
    contents << rs.text(0) + QLatin1Char(' ') + rs.text(1) + QStringLiteral(" on ") + rs.text(2);
    if (rs.text(0) == QLatin1String("table")) tables << rs.text(1);
  }
  for (const QString& table : tables) {
    QString columnsLine = table + QStringLiteral(" columns");
    for (auto rs = db->query(QStringLiteral("SELECT * FROM pragma_table_xinfo(?1)"), {table}); !rs.eof(); rs.moveNext())
      for (int i = 0; i < 7; ++i) columnsLine += QLatin1Char('|') + rs.text(i);
    contents << columnsLine;
    const QString quoted = mh::dao::quoteIdentifier(table);
    QString columns;
    for (const auto& column : db->columns(table))
      columns += (columns.isEmpty() ? QString() : QStringLiteral(" || ',' || ")) + QStringLiteral("quote(") +
                 mh::dao::quoteIdentifier(column.name) + QLatin1Char(')');
    for (auto rs = db->query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + quoted +
                             QStringLiteral(" ORDER BY rowid"));
         !rs.eof(); rs.moveNext())
      contents << table + QStringLiteral(": ") + rs.text(0);
  }
  db->close();
  return contents;
}

QString tableSql(const QString& path, const QString& table) {
  auto db = mh::dao::Database::open(path);
  const QString sql = db->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?1"), {table}).toString();
  db->close();
  return sql;
}

// Record tables as the program makes them travel whole; a record database
// with anything a table made from its columns would lack travels table by
// table. Either way the package holds the same: the template's own rows,
// automatic numbers and header numbers, and IDs numbered on from the highest
// one copied (not from a deleted record's).
TEST_F(TemplatePackage, ThePackageIsTheSameWhicheverWayTheRecordsTravel) {
  const QString layout = folder.file(QStringLiteral("data/mhpy_bill.pr1"));
  {
    auto db = mh::dao::Database::open(layout);
    db->execute(QStringLiteral("INSERT INTO canshu ([动作名称], ID2) VALUES ('票据导出', '1')"));
    db->execute(QStringLiteral("UPDATE sqlite_sequence SET seq = 40 WHERE name = 'canshu'"));
    db->execute(QStringLiteral("PRAGMA user_version = 7"));
    db->execute(QStringLiteral("PRAGMA application_id = 19784"));
    db->close();
  }
  const QString recordDb = folder.file(QStringLiteral("data/data_01-01.dat"));
  {
    auto db = mh::dao::Database::open(recordDb);
    db->execute(QStringLiteral("DELETE FROM pj_rec WHERE [第1列] = '丙'"));
    db->execute(QStringLiteral("VACUUM"));
    db->close();
  }
  const QString whole = out.file(QStringLiteral("whole.mhpy"));
  ASSERT_EQ(WritePackage(layout, mh::MainDatabasePath(), QStringLiteral("01-01"), recordDb, whole), 3);
  {
    auto db = mh::dao::Database::open(recordDb);
    db->execute(QStringLiteral("CREATE INDEX by_amount ON pj_rec ([第2列])"));
    db->close();
  }
  const QString byTable = out.file(QStringLiteral("by-table.mhpy"));
  ASSERT_EQ(WritePackage(layout, mh::MainDatabasePath(), QStringLiteral("01-01"), recordDb, byTable), 3);
  // The two ways really were taken.
  ASSERT_NE(tableSql(whole, QStringLiteral("data_pj_rec")), tableSql(byTable, QStringLiteral("data_pj_rec")));

  const QStringList contents = packageContents(whole);
  EXPECT_EQ(contents, packageContents(byTable));
  for (const QString& expected :
       {QStringLiteral("user_version=7"), QStringLiteral("application_id=19784"), QStringLiteral("freelist_count=0"),
        QStringLiteral("canshu: 1,'票据导出','1',NULL,NULL"), QStringLiteral("sqlite_sequence: 'canshu',40"),
        QStringLiteral("sqlite_sequence: 'data_pj_rec',2"), QStringLiteral("sqlite_sequence: 'data_rpt',0"),
        QStringLiteral("data_pj_rec: 2,'乙',2.5,'2024-03-05'")})
    EXPECT_TRUE(contents.contains(expected)) << expected.toStdString();
  EXPECT_FALSE(contents.contains(QStringLiteral("index by_amount on data_pj_rec")));
}

// A text column the record database compares exactly still compares without
// regard to case in the package, as a table made from its columns does.
TEST_F(TemplatePackage, PackageTextColumnsIgnoreCaseWhateverTheRecordDatabaseDeclared) {
  const QString recordDb = folder.file(QStringLiteral("data/data_01-01.dat"));
  {
    auto db = mh::dao::Database::open(recordDb);
    db->execute(QStringLiteral("ALTER TABLE pj_rec ADD COLUMN [第4列] TEXT"));
    db->execute(QStringLiteral("UPDATE pj_rec SET [第4列] = 'ABC'"));
    db->close();
  }
  const QString package = out.file(QStringLiteral("pkg.mhpy"));
  ASSERT_EQ(WritePackage(folder.file(QStringLiteral("data/mhpy_bill.pr1")), mh::MainDatabasePath(),
                         QStringLiteral("01-01"), recordDb, package),
            3);
  auto db = mh::dao::Database::open(package);
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM data_pj_rec WHERE [第4列] = 'abc'")).toInt(), 3);
}

// Every record database is tidied up before the gate, one without free
// pages too: a fault the repair mends is mended before the gate is asked
// (here two indexes that point at each other's pages); one it cannot mend,
// and a file another program holds, stop the export with the tidy-up's
// message before the gate and the file dialog, the record database as it
// was.
TEST_F(TemplatePackage, EveryRecordDatabaseIsTidiedUpBeforeTheGate) {
  const QString recordDb = folder.file(QStringLiteral("data/data_01-01.dat"));
  const QString pristine = out.file(QStringLiteral("pristine.dat"));
  ASSERT_TRUE(QFile::copy(recordDb, pristine));
  ASSERT_EQ(sqliteSays(pristine, QStringLiteral("PRAGMA freelist_count")), QStringLiteral("0"));  // none to compact
  const auto swapIndexes = [&] {
    auto db = mh::dao::Database::open(recordDb);
    db->execute(QStringLiteral("CREATE INDEX by_text ON pj_rec ([第1列])"));
    db->execute(QStringLiteral("CREATE INDEX by_amount ON pj_rec ([第2列])"));
    db->execute(QStringLiteral("PRAGMA writable_schema = ON"));
    db->execute(QStringLiteral("UPDATE sqlite_master SET rootpage = (SELECT sum(rootpage) FROM sqlite_master WHERE "
                               "name IN ('by_text', 'by_amount')) - rootpage WHERE name IN ('by_text', 'by_amount')"));
    db->close();
  };
  // The page holding pj_rec's rows gets a type no page has.
  const auto breakTablePage = [&] {
    const qint64 root = sqliteSays(recordDb, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'pj_rec'"))
                            .toLongLong();
    const QByteArray header = folder.read(QStringLiteral("data/data_01-01.dat")).left(18);
    const qint64 pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
    QFile file(recordDb);
    ASSERT_TRUE(root > 1 && file.open(QIODevice::ReadWrite));
    file.seek((root - 1) * pageSize);
    file.write(QByteArray(1, '\x07'));
  };
  std::unique_ptr<mhtest::OtherProgram> other;
  const auto holdElsewhere = [&] {
    other = std::make_unique<mhtest::OtherProgram>(recordDb);
    ASSERT_TRUE(other->run("BEGIN EXCLUSIVE;"));
  };
  const QString stopped = QStringLiteral("导出前数据整理错误：");
  const struct {
    const char* what;
    std::function<void()> damage;
    bool exported;  // else stopped before the gate
    QString message;
    const char* leftInDatedFolder;
  } cases[] = {
      {"indexes the repair mends", swapIndexes, true, QStringLiteral("★成功导出模板【01-01】(3个打印字块)"), ""},
      // The safety copy of the damaged file stays.
      {"a table page it cannot mend", breakTablePage, false, stopped, "data_01-01.dat.bkf"},
      {"held by another program", holdElsewhere, false,
       stopped + QStringLiteral("数据库文件正被其他程序占用，请关闭该程序后再试：") + recordDb, ""},
  };
  for (const auto& c : cases) {
    QFile::remove(recordDb);
    ASSERT_TRUE(QFile::copy(pristine, recordDb));
    QDir(home.file(QStringLiteral("TADU backup"))).removeRecursively();
    QFile::remove(out.file(QStringLiteral("pkg.mhpy")));
    c.damage();
    const QByteArray before = folder.read(QStringLiteral("data/data_01-01.dat"));
    if (!other) {
      ASSERT_NE(sqliteSays(recordDb, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok")) << c.what;
    }
    gates.clear();
    script->shown.clear();
    QString atTheGate;
    atGate = [&] { atTheGate = sqliteSays(recordDb, QStringLiteral("PRAGMA integrity_check")); };
    script->paths.enqueue(out.file(QStringLiteral("pkg")));
    script->answers.enqueue(Answer::Yes);
    EXPECT_EQ(ExportTemplate(services), c.exported) << c.what;
    ASSERT_FALSE(script->shown.isEmpty()) << c.what;
    EXPECT_TRUE(script->last()->text.startsWith(c.message)) << c.what << ": " << script->last()->text.toStdString();
    if (c.exported) {
      // Mended before the gate was asked.
      EXPECT_EQ(atTheGate, QStringLiteral("ok")) << c.what;
      EXPECT_EQ(sqliteSays(out.file(QStringLiteral("pkg.mhpy")), QStringLiteral("SELECT group_concat([第1列]) FROM data_pj_rec")),
                QStringLiteral("甲,乙,丙"));
    } else {
      EXPECT_EQ(script->shown.size(), 1) << c.what;
      EXPECT_EQ(script->last()->title, QStringLiteral("警告")) << c.what;
      EXPECT_TRUE(gates.isEmpty()) << c.what;
      EXPECT_EQ(script->paths.size(), 1) << c.what;  // no file dialog either
      script->paths.clear();
      script->answers.clear();
      EXPECT_FALSE(QFileInfo::exists(out.file(QStringLiteral("pkg.mhpy")))) << c.what;
      other.reset();
      EXPECT_EQ(folder.read(QStringLiteral("data/data_01-01.dat")), before) << c.what;
    }
    const QStringList backups = backupFolders();
    ASSERT_EQ(backups.size(), 1) << c.what;
    EXPECT_TRUE(backups[0].contains(kDatedFolder)) << backups[0].toStdString();
    EXPECT_TRUE(backups[0].endsWith(QStringLiteral(":") + QString::fromLatin1(c.leftInDatedFolder))) << backups[0].toStdString();
  }
}

// A rollback journal as the engine leaves one after a crash, naming a
// super-journal. Whoever recovers the package plays it back (cutting the
// package to `pages` pages) and then deletes the super-journal it names when
// no other journal still refers to it.
QByteArray hotJournal(const QByteArray& superJournal, quint32 pageSize, quint32 pages) {
  QByteArray j;
  const char magic[] = {char(0xd9), char(0xd5), 0x05, char(0xf9), 0x20, char(0xa1), 0x63, char(0xd7)};
  const auto be32 = [&j](quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    j.append(b, 4);
  };
  j.append(magic, 8);
  be32(0);           // no page records
  be32(0x2545f491);  // checksum nonce
  be32(pages);       // size before the transaction
  be32(512);         // sector size
  be32(pageSize);
  j.append(QByteArray(512 - j.size(), '\0'));
  be32(0x40000000 / pageSize + 1);  // the page number that marks a super-journal record
  j.append(superJournal);
  be32(quint32(superJournal.size()));
  quint32 sum = 0;
  for (const char c : superJournal) sum += quint32(qint32(c));
  be32(sum);
  j.append(magic, 8);
  return j;
}

TEST_F(TemplatePackage, AJournalBesideThePackageIsNeverPlayedBackAndNothingBesideItIsTouched) {
  const QString package = exportPackage(true);
  home.write(QStringLiteral("合同.docx"), "the only copy of a contract");
  const QString victim = home.file(QStringLiteral("合同.docx"));
  out.write(QStringLiteral("pkg.mhpy-journal"), hotJournal(QFile::encodeName(victim), 4096, 1));
  out.write(QStringLiteral("pkg.mhpy-wal"), "not a log");
  QFile bytes(package);
  ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
  const QByteArray before = bytes.readAll();
  bytes.close();
  const QByteArray journal = out.read(QStringLiteral("pkg.mhpy-journal"));

  useFresh();
  ASSERT_TRUE(importPackage(package));
  EXPECT_EQ(script->last()->text, QStringLiteral("★成功导入模板【01-01】的3个打印字块!") + kEveryTableImported);
  EXPECT_EQ(recordCount(fresh), 3);
  EXPECT_EQ(home.read(QStringLiteral("合同.docx")), QByteArray("the only copy of a contract"));
  ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
  EXPECT_EQ(bytes.readAll(), before);
  EXPECT_EQ(out.read(QStringLiteral("pkg.mhpy-journal")), journal);
  EXPECT_EQ(out.read(QStringLiteral("pkg.mhpy-wal")), QByteArray("not a log"));
  EXPECT_FALSE(QFileInfo::exists(out.file(QStringLiteral("pkg.mhpy-shm"))));
}

// Column rules written into a package never reach the record database: the
// new record table has the blocks' columns in their order, typed by their
// statistic roles, and values land in the column of their name whatever the
// package's order.
TEST_F(TemplatePackage, ANewRecordTableTakesItsTypesFromTheBlocksAndValuesGoByName) {
  mainDb()->execute(kTextAmountDate);
  // The block rows lie out of ID order too: the types follow the block numbers.
  const QString package = crafted(
      exportPackage(true), QStringLiteral("rules.mhpy"),
      QStringList{QStringLiteral("PRAGMA ignore_check_constraints = ON"),
                  QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY, [第3列] TEXT NOT NULL, [第2列] TEXT CHECK(0) "
                                 "NOT NULL UNIQUE DEFAULT('x'), [第1列] TEXT UNIQUE)"),
                  QStringLiteral("INSERT INTO t SELECT ID, [第3列], [第2列], [第1列] FROM data_pj_rec"),
                  QStringLiteral("DROP TABLE data_pj_rec"), QStringLiteral("ALTER TABLE t RENAME TO data_pj_rec")} +
          kBlocksOutOfIdOrder);
  useFresh();
  ASSERT_TRUE(importPackage(package));
  EXPECT_TRUE(script->last()->text.startsWith(QStringLiteral("★成功导入模板【01-01】的3个打印字块!\r\n\r\n★数据库")))
      << script->last()->text.toStdString();

  auto db = mh::dao::Database::open(fresh.file(QStringLiteral("data/data_01-01.dat")));
  const QString layout = db->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'pj_rec'")).toString();
  for (const char* rule : {"CHECK", "NOT NULL", "UNIQUE", "DEFAULT"})
    EXPECT_FALSE(layout.contains(QLatin1String(rule), Qt::CaseInsensitive)) << layout.toStdString();
  QStringList types;
  for (const auto& c : db->columns(QStringLiteral("pj_rec"))) types << c.name + QLatin1Char(' ') + c.declaredType;
  EXPECT_EQ(types, (QStringList{QStringLiteral("ID INTEGER"), QStringLiteral("第1列 TEXT(250)"),
                                QStringLiteral("第2列 DOUBLE"), QStringLiteral("第3列 DATE")}));
  QStringList rows;
  for (auto rs = db->query(QStringLiteral("SELECT [第1列], typeof([第2列]), [第2列], [第3列] FROM pj_rec ORDER BY ID"));
       !rs.eof(); rs.moveNext())
    rows << QStringLiteral("%1 %2 %3 %4").arg(rs.text(0), rs.text(1), rs.text(2), rs.text(3));
  EXPECT_EQ(rows, (QStringList{QStringLiteral("甲 real 1.5 2024-03-05"), QStringLiteral("乙 real 2.5 2024-03-05"),
                               QStringLiteral("丙 real 3.5 2024-03-05")}));
  // Later saves are not held back by anything the package declared.
  db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列]) VALUES ('丁')"));
  db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列], [第2列]) VALUES ('甲', 7)"));
  db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列], [第2列]) VALUES ('甲', 7)"));
  EXPECT_TRUE(db->scalar(QStringLiteral("SELECT [第2列] FROM pj_rec WHERE [第1列] = '丁'")).isNull());
}

// A value the record store would refuse when typed is refused in a package
// too, naming the record and the block; the import then writes nothing.
TEST_F(TemplatePackage, ValuesATypedRecordCouldNotHoldRefuseTheWholeImport) {
  {
    auto db = mainDb();
    db->execute(
        QStringLiteral("UPDATE shuxing SET StatRole = CASE [字块序号] WHEN 2 THEN '2' WHEN 3 THEN '1' ELSE '0' END"));
  }
  const QString good = exportPackage(true);
  const struct {
    QString sql;
    QString message;
  } cases[] = {
      {QStringLiteral("UPDATE data_pj_rec SET [第3列] = '2023-02-30' WHERE ID = 2"),
       QStringLiteral("第2号记录：字块3的值“2023-02-30”不是日期")},
      {QStringLiteral("UPDATE data_pj_rec SET [第2列] = 'not a number' WHERE ID = 3"),
       QStringLiteral("第3号记录：字块2的值“not a number”不是数字")},
      {QStringLiteral("UPDATE data_pj_rec SET [第1列] = printf('%.*c', 2000000, 'x') WHERE ID = 1"),
       QStringLiteral("第1号记录：字块1的值长达2000000字节，超过了文字所能容许的1048576字节")},
      {QStringLiteral("UPDATE data_photo SET PhotoPicture = zeroblob(65 * 1024 * 1024) WHERE ID = 1"),
       QStringLiteral("图片中有超过64MB的值，太大了。")},
      {QStringLiteral("UPDATE data_photo SET PhotoPicture = 'text, no picture' WHERE ID = 2"),
       QStringLiteral("第2号图片：“PhotoPicture”的值“text, no picture”不是二进制数据")},
  };
  TempFolder empty;  // an installation without the bill type's record database
  useFolder(empty);
  empty.write(QStringLiteral("billsort.ini"), mh::gbk::encode(QStringLiteral("[票据种类]\r\n01=支票类\r\n")));
  useFresh();
  makeRecords(fresh, {{QStringLiteral("本地"), 9}});
  const QByteArray records = fresh.read(QStringLiteral("data/data_01-01.dat"));
  int n = 0;
  for (const auto& c : cases) {
    const QString package = crafted(good, QStringLiteral("bad%1.mhpy").arg(++n), {c.sql});
    useFresh();
    script->answers.enqueue(Answer::Yes);  // append the records
    ASSERT_TRUE(importPackage(package));
    EXPECT_EQ(script->last()->text, QStringLiteral("无法导入模板：") + c.message) << c.sql.toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM zhong")).toInt(), 0);
    EXPECT_EQ(fresh.read(QStringLiteral("data/data_01-01.dat")), records);

    // The same into a new record database, which is then not left behind.
    useFolder(empty);
    ASSERT_TRUE(importPackage(package));
    EXPECT_EQ(script->last()->text, QStringLiteral("无法导入模板：") + c.message) << c.sql.toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM zhong")).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(empty.file(QStringLiteral("data/data_01-01.dat"))));
  }
  useFresh();

  // The same columns in another order with sound values: appended by name.
  const QString reordered = crafted(
      good, QStringLiteral("reordered.mhpy"),
      {QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY, [第2列] TEXT, [第3列] TEXT, [第1列] TEXT)"),
       QStringLiteral("INSERT INTO t SELECT ID, CAST([第2列] AS TEXT), '2024年3月6日', [第1列] FROM data_pj_rec"),
       QStringLiteral("DROP TABLE data_pj_rec"), QStringLiteral("ALTER TABLE t RENAME TO data_pj_rec")});
  script->answers.enqueue(Answer::Yes);
  ASSERT_TRUE(importPackage(reordered));
  // The rebuilt table now stands last in the package, and photos first.
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("★数据库1已导入，并删除了重复的部分。")))
      << script->last()->text.toStdString();
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("数据库4已导入，并删除了重复的部分。")));
  auto db = mh::dao::Database::open(fresh.file(QStringLiteral("data/data_01-01.dat")));
  QStringList rows;
  for (auto rs = db->query(QStringLiteral("SELECT [第1列], typeof([第2列]), [第2列], [第3列] FROM pj_rec ORDER BY ID"));
       !rs.eof(); rs.moveNext())
    rows << QStringLiteral("%1 %2 %3 %4").arg(rs.text(0), rs.text(1), rs.text(2), rs.text(3));
  EXPECT_EQ(rows, (QStringList{QStringLiteral("本地 real 9 2024-03-05"), QStringLiteral("甲 real 1.5 2024-03-06"),
                               QStringLiteral("乙 real 2.5 2024-03-06"), QStringLiteral("丙 real 3.5 2024-03-06")}));
}

// "[" and "]" in a package's code become "(" and ")" as when the code is
// typed; invisible characters are refused.
TEST_F(TemplatePackage, ImportedCodesFollowTheRulesOfTypedOnes) {
  const QString good = exportPackage(false);
  const QString brackets = crafted(good, QStringLiteral("brackets.mhpy"),
                                   {QStringLiteral("UPDATE zhong SET [票据代码] = '01-A[1]'"),
                                    QStringLiteral("UPDATE shuxing SET [隶属票种] = '01-A[1]'")});
  const QString hidden = crafted(good, QStringLiteral("hidden.mhpy"),
                                 {QStringLiteral("UPDATE zhong SET [票据代码] = '01-A' || char(0x202E) || 'gpj'"),
                                  QStringLiteral("UPDATE shuxing SET [隶属票种] = '01-A' || char(0x202E) || 'gpj'")});
  useFresh();
  ASSERT_TRUE(importPackage(brackets));
  EXPECT_EQ(script->last()->text, QStringLiteral("★成功导入模板【01-A(1)】的3个打印字块!"));
  EXPECT_EQ(cell(QStringLiteral("SELECT group_concat([票据代码]) FROM zhong")).toString(), QStringLiteral("01-A(1)"));
  EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM shuxing WHERE [隶属票种] = '01-A(1)'")).toInt(), 3);

  ASSERT_TRUE(importPackage(hidden));
  EXPECT_TRUE(script->last()->text.startsWith(
      QStringLiteral("无法导入模板：不能导入这个模板：票据代码中不能有看不见的格式字符")))
      << script->last()->text.toStdString();
  EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM zhong")).toInt(), 1);
}

// A package names its category only by code: a category this installation
// lacks comes in by its code alone, nothing asked and billsort.ini left as
// it is; the category step names it later and lists it for the bill type.
TEST_F(TemplatePackage, AnUnknownCategoryComesInByItsCodeForTheCategoryStepToName) {
  const QString package = exportPackage(false);
  useFolder(fresh);
  fresh.write(QStringLiteral("billsort.ini"), mh::gbk::encode(QStringLiteral("[票据种类]\r\n02=发票\r\n")));
  ASSERT_TRUE(importPackage(package));
  EXPECT_EQ(std::count_if(script->shown.begin(), script->shown.end(),
                          [](const auto& s) { return s.kind == QLatin1String("input"); }),
            0);
  EXPECT_EQ(script->last()->text, QStringLiteral("★成功导入模板【01-01】的3个打印字块!"));
  EXPECT_EQ(cell(QStringLiteral("SELECT [票种名称] FROM zhong WHERE [票据代码] = '01-01'")).toString(),
            QStringLiteral("支票"));
  EXPECT_EQ(mh::gbk::decode(fresh.read(QStringLiteral("billsort.ini"))), QStringLiteral("[票据种类]\r\n02=发票\r\n"));

  CategoryController step1(services);
  step1.code = QStringLiteral("01");
  step1.name = QStringLiteral("银行票据");
  EXPECT_TRUE(step1.next().openBillTypeDialog);
  EXPECT_EQ(CategoryName(QStringLiteral("01")), QStringLiteral("银行票据"));
}

// A stop from the progress side ends the import with nothing written.
TEST_F(TemplatePackage, AStoppedImportWritesNothing) {
  const QString package = packageOfManyRecords();
  useFresh();
  const QString recordDb = fresh.file(QStringLiteral("data/data_01-01.dat"));
  auto db = mainDb();
  AttachPackage(*db, package, QStringLiteral("package"));
  const PackageContents contents = InspectPackage(*db, QStringLiteral("package"));
  QList<qint64> seen;
  try {
    ImportPackage(db, QStringLiteral("package"), contents, recordDb, RecordChoice::Create,
                  [&](qint64 done, qint64 total) {
                    seen << done << total;
                    return false;
                  });
    ADD_FAILURE() << "the import went on";
  } catch (const mh::dao::Error& e) {
    EXPECT_EQ(ImportFailureText(e), QStringLiteral("导入已取消，没有导入任何内容。"));
  }
  db->close();
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[1], 30003 + 2);  // records and photos of the package
  EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM zhong")).toInt(), 0);
  // No record database of a bill type that is not there, not even an empty one.
  EXPECT_EQ(QDir(fresh.file(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("mhpy_bill.pr1"), QStringLiteral("mhpy_bill.pr2"),
                         QStringLiteral("mhpy_data.dat")}));
}

// An import of a new bill type killed while it writes leaves no record
// database of a bill type that is not there: what it left is only the work
// in progress, which the next start removes.
TEST_F(TemplatePackage, AnImportKilledWhileItWritesLeavesNothingOnceTheProgramStartsAgain) {
  const QString package = packageOfManyRecords();
  useFresh();
  const QDir data(fresh.file(QStringLiteral("data")));
  const QStringList before = data.entryList(QDir::Files | QDir::Hidden);
  const QString recordDb = fresh.file(QStringLiteral("data/data_01-01.dat"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Killed half-way through the records, after the bill type's rows went
    // in; the child never returns to the test runner.
    try {
      auto db = mainDb();
      AttachPackage(*db, package, QStringLiteral("package"));
      ImportPackage(db, QStringLiteral("package"), InspectPackage(*db, QStringLiteral("package")), recordDb,
                    RecordChoice::Create, [](qint64 done, qint64) {
                      if (done >= 15000) ::kill(::getpid(), SIGKILL);
                      return true;
                    });
    } catch (...) {
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the import was not killed half-way";
  EXPECT_FALSE(QFileInfo::exists(recordDb));

  mh::RemoveUnfinishedWrites();
  EXPECT_EQ(data.entryList(QDir::Files | QDir::Hidden), before);
  EXPECT_EQ(sqliteSays(fresh.file(QStringLiteral("data/mhpy_bill.pr2")),
                       QStringLiteral("SELECT count(*) FROM zhong; SELECT count(*) FROM shuxing;")),
            QStringLiteral("0\n0"));
}

// A record database another program made while the import ran stays as
// that program made it: the import's records do not come, and its summary
// says so; nothing of the import is left beside it.
TEST_F(TemplatePackage, ARecordDatabaseAnotherProgramMadeMeanwhileIsNeverReplaced) {
  const QString package = packageOfManyRecords();
  useFresh();
  const QString recordDb = fresh.file(QStringLiteral("data/data_01-01.dat"));
  auto db = mainDb();
  AttachPackage(*db, package, QStringLiteral("package"));
  const ImportSummary summary = ImportPackage(
      db, QStringLiteral("package"), InspectPackage(*db, QStringLiteral("package")), recordDb, RecordChoice::Create,
      [&](qint64, qint64) {
        if (!QFileInfo::exists(recordDb)) fresh.write(QStringLiteral("data/data_01-01.dat"), "another program's");
        return true;
      });
  db->close();
  EXPECT_EQ(fresh.read(QStringLiteral("data/data_01-01.dat")).left(64), QByteArray("another program's"));
  EXPECT_EQ(SummaryTail(summary, RecordChoice::Create, false),
            QStringLiteral("\r\n  但，未导入数据（无法建立记录数据库") + recordDb + QStringLiteral("：") +
                mh::SystemErrorText(EEXIST) + QStringLiteral("）。"));
  EXPECT_EQ(QDir(fresh.file(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("data_01-01.dat"), QStringLiteral("mhpy_bill.pr1"),
                         QStringLiteral("mhpy_bill.pr2"), QStringLiteral("mhpy_data.dat")}));
  EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM shuxing WHERE [隶属票种] = '01-01'")).toInt(), 3);
}

// A main database another program holds locked is told in the words every
// command uses for it, naming the file.
TEST_F(TemplatePackage, ALockedDatabaseIsToldAsEverywhere) {
  const QString package = exportPackage(true);
  useFresh();
  const QString mainDb = fresh.file(QStringLiteral("data/mhpy_bill.pr2"));
  QProcess other;
  other.start(QStringLiteral("sqlite3"), {mainDb});
  ASSERT_TRUE(other.waitForStarted());
  other.write("BEGIN EXCLUSIVE;\nSELECT 'locked';\n");
  QByteArray said;
  while (!said.contains("locked") && other.waitForReadyRead(10000)) said += other.readAllStandardOutput();
  ASSERT_TRUE(said.contains("locked"));

  importPackage(package);
  EXPECT_EQ(script->last()->text,
            QStringLiteral("无法导入模板：数据库文件正被其他程序占用，请关闭该程序后再试：") + mainDb);
  other.closeWriteChannel();
  ASSERT_TRUE(other.waitForFinished());
}

// The record database held by another program, for itself alone or while
// it writes, is the file named, not the main database the import works
// through.
TEST_F(TemplatePackage, AHeldRecordDatabaseIsTheFileNamed) {
  const QString package = exportPackage(true);
  useFresh();
  makeRecords(fresh, {{QStringLiteral("本地"), 1}});
  const QString recordDb = fresh.file(QStringLiteral("data/data_01-01.dat"));
  for (const char* holds : {"BEGIN EXCLUSIVE;", "BEGIN; INSERT INTO pj_rec ([第1列]) VALUES ('另一个程序');"}) {
    mhtest::OtherProgram other(recordDb);
    ASSERT_TRUE(other.run(holds));
    script->answers.enqueue(Answer::Yes);  // append the records
    importPackage(package);
    EXPECT_EQ(script->last()->text,
              QStringLiteral("无法导入模板：数据库文件正被其他程序占用，请关闭该程序后再试：") + recordDb)
        << holds;
    other.end();
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM zhong")).toInt(), 0);
    EXPECT_EQ(recordCount(fresh), 1);
  }
}

// A package whose records cannot come (its record table has a block more
// than the record database's) brings none of their photos, saved conditions
// or saved reports either: the record database keeps its own, whether the
// records were to be added or to replace, and the summary says so.
TEST_F(TemplatePackage, RecordsLeftOutKeepThePhotosConditionsAndReportsOfTheRecordsKept) {
  const QString package = crafted(exportPackage(true), QStringLiteral("wider.mhpy"),
                                  {QStringLiteral("ALTER TABLE data_pj_rec ADD COLUMN [第4列] TEXT"),
                                   QStringLiteral("INSERT INTO data_tj ([条件名]) VALUES ('包里的条件')"),
                                   QStringLiteral("INSERT INTO data_rpt ([报表名]) VALUES ('包里的报表')")});
  const auto tableRows = [&](const char* table) {
    auto db = mh::dao::Database::open(fresh.file(QStringLiteral("data/data_01-01.dat")));
    const int n = db->scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(table)).toInt();
    db->close();
    return n;
  };
  useFresh();
  makeRecords(fresh, {{QStringLiteral("本地一"), 1}, {QStringLiteral("本地二"), 2}});
  {
    auto db = mh::dao::Database::open(fresh.file(QStringLiteral("data/data_01-01.dat")));
    db->execute(QStringLiteral("INSERT INTO tj ([条件名], [字段1]) VALUES ('本地条件', '1')"));
    db->execute(QStringLiteral("INSERT INTO rpt ([报表名], R) VALUES ('本地报表', '第1列')"));
    db->close();
  }
  for (const Answer records : {Answer::No, Answer::Yes}) {
    if (records == Answer::Yes) script->answers.enqueue(Answer::Yes);  // overwrite the bill type
    script->answers.enqueue(records);
    ASSERT_TRUE(importPackage(package));
    EXPECT_EQ(script->last()->text,
              QStringLiteral("★成功导入模板【01-01】的3个打印字块!"
                             "\r\n因来源文件与当前数据库的数据表1的字块数不同，放弃导入。"
                             "\r\n  数据库2未导入，现有图片保留不变（记录未导入）。"
                             "\r\n  数据库3未导入，现有报表方案保留不变（记录未导入）。"
                             "\r\n  数据库4未导入，现有查询条件保留不变（记录未导入）。"));
    EXPECT_EQ(recordCount(fresh), 2);
    EXPECT_EQ(photosWithRecords(fresh), QStringList{QStringLiteral("本地二=本地二")});
    EXPECT_EQ(tableRows("tj"), 1);
    EXPECT_EQ(tableRows("rpt"), 1);
  }
}

// A bill type this installation lacks gets its record database laid out
// from its blocks, as one found: a package whose record table has a block
// column more, or one of another name, brings no records and none of their
// photos, conditions or reports, and the summary lists every table as it
// does for a record database found.
TEST_F(TemplatePackage, ANewTypesRecordTableIsMadeFromItsBlocksAndRecordsThatDoNotFitStayOut) {
  const QString good = exportPackage(true);
  const struct {
    const char* name;
    QString change;
    QString firstLine;
  } cases[] = {
      {"wider.mhpy", QStringLiteral("ALTER TABLE data_pj_rec ADD COLUMN [第4列] TEXT DEFAULT '多出的值'"),
       QStringLiteral("\r\n因来源文件与当前数据库的数据表1的字块数不同，放弃导入。")},
      {"renamed.mhpy", QStringLiteral("ALTER TABLE data_pj_rec RENAME COLUMN [第3列] TO [第9列]"),
       QStringLiteral("\r\n因来源文件与当前数据库的数据表1的列名不同，放弃导入。")},
  };
  for (const auto& c : cases) {
    const QString package = crafted(good, QString::fromLatin1(c.name),
                                    {c.change, QStringLiteral("INSERT INTO data_tj ([条件名]) VALUES ('包里的条件')"),
                                     QStringLiteral("INSERT INTO data_rpt ([报表名]) VALUES ('包里的报表')")});
    TempFolder other;
    useFolder(other);
    ASSERT_TRUE(importPackage(package));
    EXPECT_EQ(script->last()->text, QStringLiteral("★成功导入模板【01-01】的3个打印字块!") + c.firstLine +
                                        QStringLiteral("\r\n  数据库2未导入，现有图片保留不变（记录未导入）。"
                                                       "\r\n  数据库3未导入，现有报表方案保留不变（记录未导入）。"
                                                       "\r\n  数据库4未导入，现有查询条件保留不变（记录未导入）。"))
        << c.name;
    auto db = mh::dao::Database::open(other.file(QStringLiteral("data/data_01-01.dat")));
    QStringList columns;
    for (const auto& column : db->columns(QStringLiteral("pj_rec"))) columns << column.name;
    EXPECT_EQ(columns, (QStringList{QStringLiteral("ID"), QStringLiteral("第1列"), QStringLiteral("第2列"),
                                    QStringLiteral("第3列")}))
        << c.name;
    for (const char* table : {"pj_rec", "photo", "rpt", "tj"})
      EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).toInt(), 0)
          << c.name << " " << table;
    db->close();
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM shuxing WHERE [隶属票种] = '01-01'")).toInt(), 3) << c.name;
  }
}

// A package without a record table of its own (none, a view in its place,
// the table under a name quoted otherwise) brings no records, and the new
// type's record database still gets its record table laid out from the
// blocks, so that records can be saved; the summary says why none came.
TEST_F(TemplatePackage, APackageWithoutARecordTableStillGivesTheNewTypeOneFromItsBlocks) {
  mainDb()->execute(kTextAmountDate);
  const QString good = crafted(exportPackage(true), QStringLiteral("good.mhpy"), kBlocksOutOfIdOrder);
  const QString noRecords = QStringLiteral(
      "\r\n因来源文件中没有记录数据表data_pj_rec，未导入记录。"
      "\r\n  数据库1未导入，现有图片保留不变（记录未导入）。"
      "\r\n  数据库2未导入，现有报表方案保留不变（记录未导入）。"
      "\r\n  数据库3未导入，现有查询条件保留不变（记录未导入）。");
  const struct {
    const char* name;
    QStringList change;
    QString tail;
    int records;
  } cases[] = {
      {"absent.mhpy", {QStringLiteral("DROP TABLE data_pj_rec")}, noRecords, 0},
      {"view.mhpy",
       {QStringLiteral("ALTER TABLE data_pj_rec RENAME TO kept"),
        QStringLiteral("CREATE VIEW pj_rec AS SELECT * FROM kept")},
       noRecords, 0},
      {"view-named.mhpy",
       {QStringLiteral("ALTER TABLE data_pj_rec RENAME TO kept"),
        QStringLiteral("CREATE VIEW data_pj_rec AS SELECT * FROM kept")},
       noRecords, 0},
      {"brackets.mhpy", {QStringLiteral("ALTER TABLE data_pj_rec RENAME TO \"[data_pj_rec]\"")}, noRecords, 0},
      {"quotes.mhpy", {QStringLiteral("ALTER TABLE data_pj_rec RENAME TO \"\"\"data_pj_rec\"\"\"")}, noRecords, 0},
      // Spelt in another case it is the record table all the same.
      {"case.mhpy",
       {QStringLiteral("ALTER TABLE data_pj_rec RENAME TO t"), QStringLiteral("ALTER TABLE t RENAME TO DATA_PJ_REC")},
       kEveryTableImported, 3},
  };
  for (const auto& c : cases) {
    const QString package = crafted(good, QString::fromLatin1(c.name), c.change);
    TempFolder other;
    useFolder(other);
    ASSERT_TRUE(importPackage(package));
    EXPECT_EQ(script->last()->text, QStringLiteral("★成功导入模板【01-01】的3个打印字块!") + c.tail) << c.name;
    // Read back by another reader.
    EXPECT_EQ(sqliteSays(other.file(QStringLiteral("data/data_01-01.dat")),
                         QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                                        "WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name);"
                                        "SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('pj_rec');"
                                        "SELECT count(*) FROM pj_rec;"
                                        "INSERT INTO pj_rec ([第1列], [第2列], [第3列]) VALUES ('新', 9.5, '2024-05-06');"
                                        "SELECT typeof([第2列]) FROM pj_rec WHERE [第1列] = '新';")),
              QStringLiteral("photo pj_rec rpt tj\n"
                             "ID INTEGER, 第1列 TEXT(250), 第2列 DOUBLE, 第3列 DATE\n%1\nreal")
                  .arg(c.records))
        << c.name;
  }
}

TEST_F(TemplatePackage, TheProgressWindowAppearsForALongImportAndItsCancelStopsIt) {
  TemplateImportProgress progress(nullptr);
  EXPECT_TRUE(progress.update(10, 100));
  EXPECT_EQ(progress.window(), nullptr);  // a short import shows nothing
  QTest::qWait(TemplateImportProgress::kShowAfterMs + 50);
  EXPECT_TRUE(progress.update(50, 100));
  ASSERT_NE(progress.window(), nullptr);
  EXPECT_EQ(progress.window()->value(), 500);
  QPushButton* cancel = progress.window()->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_FALSE(progress.update(60, 100));
}

// What the engine says stays out of the messages: the user reads what went
// wrong in plain words.
TEST(TemplateImportMessages, EngineFailuresAreToldInPlainWords) {
  const struct {
    int code;
    QString text;
  } cases[] = {
      {1, QStringLiteral("模板文件的内容不合要求。")},         // SQLITE_ERROR, e.g. a missing table
      {13, QStringLiteral("磁盘已满。")},                      // SQLITE_FULL
      {11, QStringLiteral("模板文件已损坏或不是模板文件。")},  // SQLITE_CORRUPT
  };
  for (const auto& c : cases)
    EXPECT_EQ(ImportFailureText(mh::dao::Error(QStringLiteral("执行失败 (no such table: records.pj_rec)"), c.code)),
              c.text);
  EXPECT_EQ(ImportFailureText(mh::dao::Error(QStringLiteral("第2号记录：字块3的值“x”不是日期"))),
            QStringLiteral("第2号记录：字块3的值“x”不是日期"));
}

}  // namespace
