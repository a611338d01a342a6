// The data files on disk: compacting and backing up a record database with its safety copy, closing what is open
// on it, and the start-up clean-up of what interrupted writes left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "OtherProgram.h"
#include "SqlRows.h"
#include "TempFolder.h"
#include "common/BackupSetName.h"
#include "common/DbFiles.h"
#include "common/FileDigest.h"
#include "platform/DaoRegistry.h"
#include "platform/PathRules.h"

using namespace mh;

namespace {

// A program folder with data/ holding one record database whose deleted rows
// leave free pages for the compaction to squeeze out.
class DbFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgramFolder_ = paths::programFolder();
    paths::setProgramFolder(dir_.path());
    QDir().mkpath(dir_.file("data"));
    QDir().mkpath(dir_.file("backups"));
    auto db = dao::Database::open(dataFile(), dao::Database::OpenMode::Create);
    db->executeScript(
        "CREATE TABLE pj_rec (ID INTEGER PRIMARY KEY AUTOINCREMENT, [第1列] TEXT(250) COLLATE NOCASE,"
        " [第2列] DOUBLE)");
    for (int i = 0; i < 400; ++i)
      testsql::InsertRow(*db, "pj_rec", {"第1列", "第2列"}, {QString(200, QChar('a' + i % 26)), i});
    db->execute("DELETE FROM pj_rec WHERE ID > 10");
    db->close();
    backupFolder = dir_.file("backups") + "/";
  }
  void TearDown() override {
    dao::closeAll();
    paths::setProgramFolder(savedProgramFolder_);
  }

  QString dataFile() const { return dir_.file("data/data_01-A.dat"); }
  QString backup(const QString& name) const { return dir_.file("backups/" + name); }
  int rowsInDataFile() const {
    return dao::Database::open(dataFile())->scalar("SELECT count(*) FROM pj_rec").toInt();
  }

  TempFolder dir_;
  QString savedProgramFolder_;
  QString backupFolder;  // handed to every compaction, emptied by a failed one
};

}  // namespace

TEST_F(DbFilesTest, CompactingWithKeepCopyLeavesTheBakAndAShrunkDataFile) {
  const qint64 before = QFileInfo(dataFile()).size();
  ASSERT_TRUE(QFile::setPermissions(dataFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_EQ(CompactDataFile("data_01-A.dat", backupFolder, true), QString());
  EXPECT_TRUE(QFile::exists(backup("data_01-A.dat.bak")));
  // Neither the data file nor its copy becomes readable by others.
  EXPECT_EQ(QFile::permissions(dataFile()) & ~QFileDevice::Permissions(0x7700), QFileDevice::Permissions());
  EXPECT_EQ(QFile::permissions(backup("data_01-A.dat.bak")) & ~QFileDevice::Permissions(0x7700),
            QFileDevice::Permissions());
  EXPECT_FALSE(QFile::exists(backup("data_01-A.dat.bkf")));
  EXPECT_FALSE(QFile::exists(dataFile() + ".mhtmp"));
  EXPECT_LT(QFileInfo(dataFile()).size(), before);
  EXPECT_EQ(rowsInDataFile(), 10);
  EXPECT_EQ(backupFolder, dir_.file("backups") + "/");
  // An older .bak is replaced, and a folder written the Windows way is taken too.
  backupFolder = QDir::toNativeSeparators(dir_.file("backups")).replace('/', '\\') + "\\";
  EXPECT_EQ(CompactDataFile("data_01-A.dat", backupFolder, true), QString());
}

TEST_F(DbFilesTest, CompactingWithoutKeepCopyMovesTheCompactedFileIntoPlace) {
  EXPECT_EQ(CompactDataFile("data_01-A.dat", backupFolder, false), QString());
  EXPECT_FALSE(QFile::exists(backup("data_01-A.dat.bak")));
  EXPECT_FALSE(QFile::exists(backup("data_01-A.dat.bkf")));
  EXPECT_EQ(rowsInDataFile(), 10);
}

TEST_F(DbFilesTest, AMissingBackupFolderIsMadeOneLevelDeepOnly) {
  backupFolder = dir_.file("new-backup") + "/";
  EXPECT_EQ(CompactDataFile("data_01-A.dat", backupFolder, true), QString());
  EXPECT_TRUE(QFile::exists(dir_.file("new-backup/data_01-A.dat.bak")));

  backupFolder = dir_.file("no-parent/child") + "/";
  const QString result = CompactDataFile("data_01-A.dat", backupFolder, true);
  EXPECT_TRUE(result.startsWith("无法创建备份目录")) << result.toStdString();
  EXPECT_EQ(backupFolder, QString());
  EXPECT_EQ(rowsInDataFile(), 10);
}

TEST_F(DbFilesTest, AFailedSafetyCopyStopsWithTheDataFileIntact) {
  const QByteArray original = dir_.read("data/data_01-A.dat");
  QDir().mkpath(backup("data_01-A.dat.bkf"));  // a folder where the copy must go
  const QString folder = backupFolder;
  EXPECT_EQ(CompactDataFile("data_01-A.dat", backupFolder, true), QDir::toNativeSeparators(dataFile()) + "_意外中止");
  EXPECT_EQ(backupFolder, folder);
  EXPECT_EQ(dir_.read("data/data_01-A.dat"), original);
  EXPECT_FALSE(QFile::exists(backup("data_01-A.dat.bak")));

  EXPECT_EQ(CompactDataFile("data_02-B.dat", backupFolder, true),
            QDir::toNativeSeparators(dir_.file("data/data_02-B.dat")) + "_意外中止");
}

TEST_F(DbFilesTest, AFailedPutBackNamesTheSafetyCopyFolderAndKeepsTheDataFile) {
  const QByteArray original = dir_.read("data/data_01-A.dat");
  QDir().mkpath(dataFile() + ".mhtmp");  // the temporary beside the data file cannot be written
  const QString folder = backupFolder;
  EXPECT_EQ(CompactDataFile("data_01-A.dat", backupFolder, true),
            QDir::toNativeSeparators(dataFile()) + "_未备份完成，原件备份于" + QDir::toNativeSeparators(folder));
  EXPECT_EQ(backupFolder, QString());
  EXPECT_EQ(dir_.read("data/data_01-A.dat"), original);
  EXPECT_EQ(dir_.read("backups/data_01-A.dat.bkf"), original);

  backupFolder = folder;
  const QString moved = CompactDataFile("data_01-A.dat", backupFolder, false);
  EXPECT_TRUE(moved.endsWith("，原件备份于" + QDir::toNativeSeparators(folder))) << moved.toStdString();
  EXPECT_EQ(dir_.read("data/data_01-A.dat"), original);
}

TEST_F(DbFilesTest, ADamagedDataFileIsNotCompactedOverItsSafetyCopy) {
  dir_.write("data/data_01-A.dat", QByteArray(4096, 'x'));
  const QString result = CompactDataFile("data_01-A.dat", backupFolder, true);
  EXPECT_TRUE(result.startsWith("不是可用的数据库文件")) << result.toStdString();
  EXPECT_EQ(backupFolder, QString());
  EXPECT_EQ(dir_.read("data/data_01-A.dat"), QByteArray(4096, 'x'));
  EXPECT_EQ(dir_.read("backups/data_01-A.dat.bkf"), QByteArray(4096, 'x'));
}

TEST_F(DbFilesTest, CompactingClosesConnectionsStillOnTheFile) {
  auto db = OpenDataFile(dataFile());
  dao::Recordset rs = db->query("SELECT * FROM pj_rec");
  EXPECT_EQ(CompactDataFile("data_01-A.dat", backupFolder, true), QString());
  EXPECT_FALSE(db->isOpen());
  EXPECT_TRUE(rs.eof());
}

TEST_F(DbFilesTest, CloseAllDatabasesClosesAnOpenRecordset) {
  auto db = OpenDataFile(dataFile().replace('/', '\\'));
  dao::Recordset grid = db->query("SELECT * FROM pj_rec ORDER BY ID DESC");
  ASSERT_FALSE(grid.eof());
  CloseAllDatabases();
  EXPECT_EQ(dao::openConnectionCount(), 0);
  EXPECT_TRUE(grid.eof());
  EXPECT_FALSE(grid.value(0).isValid());
}

TEST_F(DbFilesTest, CrossFileTablesAttachOncePerFile) {
  const QString package = dir_.file("package.mhpy");
  dao::Database::open(package, dao::Database::OpenMode::Create)->close();
  auto db = OpenDataFile(dataFile());
  const QString name = CrossFileTable(*db, package, "data_pj_rec");
  EXPECT_EQ(CrossFileTable(*db, package, "zhong"), name.section('.', 0, 0) + ".\"zhong\"");
  db->execute("CREATE TABLE " + name + " AS SELECT * FROM pj_rec");
  EXPECT_EQ(db->scalar("SELECT count(*) FROM " + name).toInt(), 10);
  EXPECT_THROW(CrossFileTable(*db, dir_.file("missing.mhpy"), "zhong"), dao::Error);
}

TEST(DefaultBackupFolder, LiesInTheHomeFolder) {
  EXPECT_EQ(DefaultBackupFolder(), QDir::homePath() + "/TADU backup/");
}

// A data file without free pages whose index disagrees with its table (the
// index's stored definition no longer matches what it holds) fails the full
// check: the backup repairs it and keeps the repaired copy, never the copy
// as it was.
TEST_F(DbFilesTest, ABackedUpFileFailingTheCheckIsRepairedBeforeItsCopyIsKept) {
  const QString damaged = dir_.file("data/data_02-B.dat");
  {
    auto db = dao::Database::open(damaged, dao::Database::OpenMode::Create);
    db->executeScript("CREATE TABLE pj_rec (ID INTEGER PRIMARY KEY, [第1列] INTEGER); CREATE INDEX i1 ON pj_rec ([第1列])");
    for (int i = 1; i <= 50; ++i) testsql::InsertRow(*db, "pj_rec", {"第1列"}, {i});
    db->execute("PRAGMA writable_schema=ON");
    db->execute("UPDATE sqlite_master SET sql='CREATE INDEX i1 ON pj_rec (-[第1列])' WHERE name='i1'");
    db->close();
  }
  ASSERT_FALSE(dao::Database::open(damaged)->integrityCheck().isEmpty());

  QByteArray digest;
  EXPECT_EQ(BackUpDataFile("data_02-B.dat", backupFolder, &digest), QString());
  const QString copy = backup("data_02-B.dat.bak");
  EXPECT_EQ(dao::Database::open(copy)->integrityCheck(), QString());
  EXPECT_EQ(dao::Database::open(copy)->scalar("SELECT count(*) FROM pj_rec").toInt(), 50);
  EXPECT_EQ(dao::Database::open(damaged)->integrityCheck(), QString());
  dao::closeAll();
}

// What a run stopped half-way through writing left in data/ (a rebuild's
// scratch record database, a replacement's temporary copy) goes at the next
// start; every other file stays.
TEST_F(DbFilesTest, TheStartRemovesWhatStoppedWritesLeftInData) {
  for (const char* name : {"data/data_01-A.dat.new", "data/data_01-A.dat.mhtmp", "data/mhpy_bill.pr2.mhtmp",
                           "data/mhpy_bill.pr2", "data/notes.new", "data/data_01-A.dat.bak", "mhpy.new"})
    dir_.write(name, "x");
  RemoveUnfinishedWrites();
  EXPECT_EQ(QDir(dir_.file("data")).entryList(QDir::Files, QDir::Name),
            (QStringList{"data_01-A.dat", "data_01-A.dat.bak", "mhpy_bill.pr2", "notes.new"}));
  EXPECT_TRUE(QFile::exists(dir_.file("mhpy.new")));
  EXPECT_EQ(rowsInDataFile(), 10);
}

// What the engine kept beside the files of a write that was killed half-way
// (a template package import over several files) goes at the next start,
// once each file is consistent again; a file another program is writing
// keeps its journal.
TEST_F(DbFilesTest, TheStartRollsBackAndRemovesWhatAKilledWriteLeftOfTheEngine) {
  const QString second = dir_.file("data/mhpy_bill.pr2");
  const QString third = dir_.file("data/mhpy_data.dat");
  const QString busy = dir_.file("data/data_02-B.dat");
  for (const QString& path : {second, third, busy}) {
    auto db = dao::Database::open(path, dao::Database::OpenMode::Create);
    db->execute("CREATE TABLE t (x INTEGER)");
    db->execute("INSERT INTO t VALUES (1)");
    db->close();
  }
  {
    // Killed inside a transaction over two files, with changed pages already
    // written into both files (a cache of one page spills at once).
    mhtest::OtherProgram killed(dataFile());
    ASSERT_TRUE(killed.run(("PRAGMA cache_size=1; ATTACH '" + second + "' AS b; PRAGMA b.cache_size=1; BEGIN; "
                            "DELETE FROM pj_rec; UPDATE b.t SET x = 2; INSERT INTO b.t SELECT 3 FROM pj_rec;")
                               .toUtf8()));
    killed.kill();
  }
  ASSERT_TRUE(QFile::exists(dataFile() + "-journal"));
  ASSERT_TRUE(QFile::exists(second + "-journal"));
  // A journal whose header was cleared (it holds nothing to roll back) and
  // a super-journal whose journals are gone.
  dir_.write("data/mhpy_data.dat-journal", QByteArray(512, '\0'));
  dir_.write("data/mhpy_bill.pr2-mj1A2B3C94F", (dir_.file("data/gone.dat-journal") + QChar(0)).toUtf8());
  // Another program in the middle of its write.
  mhtest::OtherProgram writing(busy);
  ASSERT_TRUE(writing.run("BEGIN; INSERT INTO t VALUES (5);"));
  ASSERT_TRUE(QFile::exists(busy + "-journal"));

  RemoveUnfinishedWrites();
  EXPECT_EQ(QDir(dir_.file("data")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{"data_01-A.dat", "data_02-B.dat", "data_02-B.dat-journal", "mhpy_bill.pr2", "mhpy_data.dat"}));
  // Both files as they were before the killed transaction.
  EXPECT_EQ(rowsInDataFile(), 10);
  EXPECT_EQ(dao::Database::open(second)->scalar("SELECT group_concat(x) FROM t").toString(), QString("1"));
  EXPECT_EQ(dao::Database::open(third)->scalar("SELECT count(*) FROM t").toInt(), 1);
  dao::closeAll();
  // The other program's write goes on unharmed.
  ASSERT_TRUE(writing.run("COMMIT;"));
  writing.end();
  EXPECT_EQ(dao::Database::open(busy)->scalar("SELECT group_concat(x) FROM t").toString(), QString("1,5"));
}

// A file step that fails tells its cause in Chinese, whatever the locale.
TEST_F(DbFilesTest, FailedFileStepsTellTheirCauseInChinese) {
  dir_.write("afile", "x");
  QString reason;
  EXPECT_EQ(CreateBackupSetFolder(dir_.file("no-parent/child"), &reason), QString());
  EXPECT_EQ(reason, QString("无法创建备份目录“%1”：找不到该文件或目录").arg(dir_.file("no-parent/child")));
  EXPECT_EQ(CreateBackupSetFolder(dir_.file("afile/child"), &reason), QString());
  EXPECT_EQ(reason, QString("无法创建备份目录“%1”：路径中有一项不是目录").arg(dir_.file("afile/child")));
  EXPECT_TRUE(FileSha256(dir_.file("missing.dat"), &reason).isEmpty());
  EXPECT_EQ(reason, QString("无法读取“%1”：找不到该文件或目录").arg(dir_.file("missing.dat")));
  try {
    dao::Database::open(dir_.file("no-parent/new.dat"), dao::Database::OpenMode::Create);
    ADD_FAILURE() << "opened";
  } catch (const dao::Error& e) {
    EXPECT_EQ(e.description(),
              QString("无法打开数据库文件：%1 (找不到该文件或目录)").arg(dir_.file("no-parent/new.dat")));
  }
}
