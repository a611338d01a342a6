// Backup sets: names, contents, the data files left intact, a second backup
// in the same second, a backup cut short.
#include <signal.h>

#include <QDir>
#include <QProcess>

#include "BackupFixture.h"
#include "OtherProgram.h"
#include "SmallDisk.h"
#include "common/BackupManifest.h"
#include "admin/DataFileBackups.h"
#include "admin/AdministrationTools.h"
#include "admin/BackupProgressDialog.h"
#include "admin/RestoreController.h"
#include "admin/ToolsController.h"
#include "common/DbFiles.h"
#include "common/FileDigest.h"
#include "common/IniSettings.h"
#include "platform/DaoError.h"

using namespace mh;
using namespace mh::admin;

class BackupTest : public admintest::BackupFixture {};

TEST_F(BackupTest, ASetHoldsEveryDataFileCompactedAndTheSettingsWithTheDataFilesIntact) {
  QStringList progress;
  const auto result = backUp(backups() + QStringLiteral("20240102_030405_123/"), &progress);
  EXPECT_EQ(result.errors, 0) << result.errorText.toStdString();
  const QString set = result.completeSet();
  EXPECT_EQ(set, backups() + QStringLiteral("20240102_030405_123/"));
  const QStringList files = QDir(set).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(files, (QStringList{"data_01-P01.dat.bak", "mhpy_bill.pr2.bak", "mhpy_billcan.txt.bak",
                                "mhpy_billsort.ini.bak", "mhpy_data.dat.bak", "mhpy_set.ini.bak",
                                BackupManifest::fileName()}));
  EXPECT_EQ(progress, (QStringList{"备份1/6中...", "备份2/6中...", "备份3/6中...", "备份4/6中...", "备份5/6中...",
                                   "备份6/6中..."}));
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 20);
  EXPECT_EQ(recordCount(set + QStringLiteral("data_01-P01.dat.bak")), 20);
  EXPECT_EQ(folder.read(QStringLiteral("backups/20240102_030405_123/mhpy_set.ini.bak")),
            folder.read(QStringLiteral("Set.ini")));
  EXPECT_TRUE(BackupManifest::read(set).complete());
}

TEST_F(BackupTest, ASecondBackupInTheSameSecondGoesToItsOwnSet) {
  const QString name = backups() + QStringLiteral("20240102_975/");
  ASSERT_EQ(backUp(name).errors, 0);
  const QByteArray first = folder.read(QStringLiteral("backups/20240102_975/data_01-P01.dat.bak"));
  makeRecordDatabase(QStringLiteral("data_02-P02.dat"), 3);
  const QString second = backUp(name).completeSet();
  EXPECT_EQ(second, backups() + QStringLiteral("20240102_975_2/"));
  EXPECT_FALSE(QFile::exists(name + QStringLiteral("data_02-P02.dat.bak")));
  EXPECT_EQ(folder.read(QStringLiteral("backups/20240102_975/data_01-P01.dat.bak")), first);
  EXPECT_TRUE(QFile::exists(second + QStringLiteral("data_02-P02.dat.bak")));
}

TEST_F(BackupTest, FailedStepsAreCountedAndTheRestStillRuns) {
  QFile::remove(folder.file(QStringLiteral("billcan.txt")));
  const auto result = backUp(backups() + QStringLiteral("set/"));
  EXPECT_EQ(result.errors, 1);
  EXPECT_EQ(result.errorText, QStringLiteral("billcan.txt_未备份完成\r\n"));
  EXPECT_TRUE(result.completeSet().isEmpty());
  EXPECT_TRUE(QFile::exists(backups() + QStringLiteral("set/mhpy_set.ini.bak")));
  // The set's list says what it lacks.
  EXPECT_TRUE(folder.read(QStringLiteral("backups/set/") + BackupManifest::fileName())
                  .contains("\n未备份\tmhpy_billcan.txt.bak\n"));

  // A set folder whose parent is missing: every step fails and is told.
  const auto nowhere = backUp(folder.file(QStringLiteral("no/parent/set/")));
  EXPECT_EQ(nowhere.errors, 1 + 3 + 3);
  EXPECT_TRUE(nowhere.completeSet().isEmpty());
  // One failure a line, each naming its file.
  const QStringList lines = nowhere.errorText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 7) << nowhere.errorText.toStdString();
  for (const char* name : {"mhpy_bill.pr2", "data_01-P01.dat", "mhpy_data.dat", "billsort.ini", "billcan.txt"})
    EXPECT_EQ(lines.filter(QString::fromUtf8(name)).size(), 1) << name;
}

TEST_F(BackupTest, AFolderThatNeverWroteASettingBacksUpWithoutError) {
  // Set.ini is made by the first setting written; the other two are delivered.
  QFile::remove(folder.file(QStringLiteral("Set.ini")));
  const auto result = backUp(backups() + QStringLiteral("fresh/"));
  EXPECT_EQ(result.errors, 0) << result.errorText.toStdString();
  EXPECT_EQ(result.completeSet(), backups() + QStringLiteral("fresh/"));
  EXPECT_FALSE(QFile::exists(result.completeSet() + QStringLiteral("mhpy_set.ini.bak")));
  EXPECT_TRUE(BackupManifest::read(result.completeSet()).complete());
}

TEST_F(BackupTest, TheListHoldsEachFilesSha256) {
  const QString set = backUp(backups() + QStringLiteral("sums/")).completeSet();
  ASSERT_FALSE(set.isEmpty());
  // Checked against the system's own tool.
  QProcess sha;
  sha.setWorkingDirectory(set);
  sha.start(QStringLiteral("sha256sum"), QDir(set).entryList({QStringLiteral("*.bak")}, QDir::Files));
  ASSERT_TRUE(sha.waitForFinished());
  const QString list = folder.read(QStringLiteral("backups/sums/") + BackupManifest::fileName());
  int checked = 0;
  for (const QByteArray& line : sha.readAllStandardOutput().split('\n')) {
    if (line.isEmpty()) continue;
    const QString sum = QString::fromLatin1(line.left(64));
    const QString name = QString::fromUtf8(line.mid(66));
    const qint64 size = QFileInfo(set + name).size();
    EXPECT_TRUE(list.contains(QStringLiteral("%1\t%2\t%3\n").arg(size).arg(sum, name))) << name.toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, 6);
}

TEST_F(BackupTest, AFreshlyDeliveredProgramFolderBacksUpWithoutErrors) {
  QFile::remove(folder.file(QStringLiteral("billsort.ini")));
  ASSERT_EQ(QProcess::execute(QStringLiteral(MH_MAKE_PROGRAM_FOLDER_EXE),
                              {folder.path(), QStringLiteral(MH_SOURCE_DIR "/program")}),
            0);
  const auto result = backUp(backups() + QStringLiteral("fresh/"));
  EXPECT_EQ(result.errors, 0) << result.errorText.toStdString();
  EXPECT_TRUE(QFile::exists(backups() + QStringLiteral("fresh/mhpy_billsort.ini.bak")));

  // Laying the folder out again keeps the categories made since.
  folder.write(QStringLiteral("billsort.ini"), "[票据种类]\r\n01=x\r\n");
  ASSERT_EQ(QProcess::execute(QStringLiteral(MH_MAKE_PROGRAM_FOLDER_EXE),
                              {folder.path(), QStringLiteral(MH_SOURCE_DIR "/program")}),
            0);
  EXPECT_EQ(folder.read(QStringLiteral("billsort.ini")), QByteArray("[票据种类]\r\n01=x\r\n"));
}

TEST_F(BackupTest, ABackupCutShortLeavesTheDataIntactAndTheSetMarkedIncomplete) {
  const QByteArray before = folder.read(QStringLiteral("data/mhpy_bill.pr2"));
  BackupRunner runner(BackupRunner::listDataFiles(), backups() + QStringLiteral("cut/"));
  struct Killed {};
  struct DyingSteps : InPlaceSteps {
    int steps = 0;
    QString runStep(const std::function<QString()>& work) override {
      // The process dies while the second data file is being compacted.
      if (++steps == 2) throw Killed{};
      return work();
    }
  } dying;
  try {
    runner.run(dying);
    FAIL() << "the run was not cut short";
  } catch (const Killed&) {
  }
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 20);
  EXPECT_EQ(folder.read(QStringLiteral("data/mhpy_bill.pr2")), before);
  EXPECT_TRUE(QFile::exists(backups() + QStringLiteral("cut/data_01-P01.dat.bak")));
  EXPECT_FALSE(BackupManifest::read(backups() + QStringLiteral("cut/")).complete());

  // The restore refuses all that such a set holds (files other workers had
  // finished by then included).
  RestoreController restore;
  restore.listFolder(backups() + QStringLiteral("cut"));
  ASSERT_GE(restore.items().size(), 1);
  EXPECT_TRUE(restore.restore());
  EXPECT_TRUE(dialogs->messages().at(dialogs->messages().size() - 2).contains(QStringLiteral("data_01-P01.dat.bak")));
  EXPECT_TRUE(dialogs->messages().last().endsWith(
      QStringLiteral("您选择%1个，实际成功了0个。").arg(restore.items().size())));
}

TEST_F(BackupTest, TheRunnerWindowRunsWhenShownAndClosesTheOpenDatabases) {
  auto open = dao::Database::open(folder.file(QStringLiteral("data/data_01-P01.dat")));
  const QString set = RunBackupDialog(backups() + QStringLiteral("window/"), QStringLiteral("软件备份"));
  EXPECT_FALSE(open->isOpen());
  EXPECT_EQ(set, backups() + QStringLiteral("window/"));
  EXPECT_TRUE(dialogs->messages().isEmpty());
  EXPECT_TRUE(BackupManifest::read(set).complete());
}

TEST_F(BackupTest, ToolsPanelSetNamesAndItsFirstBackupMakesTheDefaultFolder) {
  EXPECT_EQ(ToolsController::backupSetName(QDateTime(QDate(2024, 3, 9), QTime(9, 7, 5))), QStringLiteral("20240309_975"));
  EXPECT_EQ(ToolsController::backupSetName(QDateTime(QDate(2024, 12, 31), QTime(10, 0, 0))),
            QStringLiteral("20241231_1000"));

  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", folder.path().toUtf8());
  // The runner as the window runs it, on this thread.
  struct InPlaceBackup : AdministrationTools {
    using AdministrationTools::AdministrationTools;
    QString backUpInto(const QString& requested) override {
      BackupRunner runner(BackupRunner::listDataFiles(), requested);
      InPlaceSteps inPlace;
      set = runner.run(inPlace).completeSet();
      return set;
    }
    QString set;
  } actions(loggedIn);
  ToolsController tools(actions, loggedIn);
  tools.runBackup();
  qputenv("HOME", home);
  const QString& set = actions.set;
  EXPECT_TRUE(set.startsWith(folder.path() + QStringLiteral("/TADU backup/")));
  EXPECT_TRUE(QFile::exists(set + QStringLiteral("mhpy_bill.pr2.bak")));
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("已经成功备份于:\r\n") + QDir::toNativeSeparators(set));
}

TEST_F(BackupTest, FilesBackedUpSideBySideKeepTheirOwnOutcomes) {
  // One file to compact (its deleted rows left free pages), one damaged, the
  // rest sound: they are worked on at the same time.
  makeRecordDatabase(QStringLiteral("data_02-P02.dat"), 300);
  {
    auto db = dao::Database::open(folder.file(QStringLiteral("data/data_02-P02.dat")));
    db->execute(QStringLiteral("UPDATE pj_rec SET [第1列] = ? WHERE ID <= 100"), {QString(2000, QLatin1Char('z'))});
    db->execute(QStringLiteral("DELETE FROM pj_rec WHERE ID <= 100"));
  }
  folder.write(QStringLiteral("data/data_03-P03.dat"), QByteArray(8192, 'x'));
  const auto result = backUp(backups() + QStringLiteral("side/"));
  EXPECT_EQ(result.errors, 1);
  EXPECT_TRUE(result.errorText.contains(QStringLiteral("data_03-P03.dat"))) << result.errorText.toStdString();
  EXPECT_EQ(folder.read(QStringLiteral("data/data_03-P03.dat")), QByteArray(8192, 'x'));
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_02-P02.dat"))), 200);
  const QString set = backups() + QStringLiteral("side/");
  EXPECT_EQ(recordCount(set + QStringLiteral("data_02-P02.dat.bak")), 200);
  EXPECT_EQ(recordCount(set + QStringLiteral("data_01-P01.dat.bak")), 20);
  const BackupManifest manifest = BackupManifest::read(set);
  const QString compacted = set + QStringLiteral("data_02-P02.dat.bak");
  EXPECT_EQ(manifest.refusal(QStringLiteral("data_02-P02.dat.bak"), QFileInfo(compacted).size(), FileSha256(compacted)),
            QString());
  EXPECT_FALSE(manifest.refusal(QStringLiteral("data_03-P03.dat.bak"), 0, QByteArray()).isEmpty());
}

// The workers start on their files at the same moment; each must find its
// own file's name, however often that happens.
TEST_F(BackupTest, WorkersStartedTogetherEachBackUpTheirOwnFile) {
  for (int i = 2; i <= 8; ++i) makeRecordDatabase(QStringLiteral("data_0%1-P0%1.dat").arg(i), 5);
  QStringList names;
  for (int i = 1; i <= 8; ++i) names << QStringLiteral("data_0%1-P0%1.dat").arg(i);
  for (int run = 0; run < 200; ++run) {
    const QString set = backups() + QStringLiteral("together%1/").arg(run);
    ASSERT_TRUE(QDir().mkpath(set));
    mh::admin::DataFileBackups files(names, set);
    for (const QString& name : std::as_const(names)) ASSERT_EQ(files.outcome(name), QString()) << "run " << run;
  }
}

// Run only as the other process of the test below, in a mount namespace of
// its own (unshare): backs up into a small file system that fills up.
TEST_F(BackupTest, DISABLED_BackUpOntoAFullDisk) {
  const QString small = backups() + QStringLiteral("small");
  const mhtest::SmallDisk disk(small, "64k");
  ASSERT_TRUE(disk.mounted());
  {
    // Far more than fits.
    auto db = dao::Database::open(folder.file(QStringLiteral("data/data_02-P02.dat")), dao::Database::OpenMode::Create);
    db->execute(QStringLiteral("CREATE TABLE pj_rec (ID INTEGER PRIMARY KEY AUTOINCREMENT, [第1列] TEXT)"));
    auto tx = db->transaction();
    for (int i = 0; i < 3000; ++i) db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列]) VALUES ('记录记录记录')"));
    tx.commit();
  }
  const auto result = backUp(small + QStringLiteral("/set/"));
  std::printf("errors=%d\n%s\n", result.errors, result.errorText.toUtf8().constData());
  EXPECT_GE(result.errors, 1);
  EXPECT_TRUE(result.errorText.contains(QStringLiteral("data_02-P02.dat"))) << result.errorText.toStdString();
  EXPECT_TRUE(result.errorText.contains(DiskFullText())) << result.errorText.toStdString();
  // One failure a line.
  for (const QString& line : result.errorText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    EXPECT_EQ(line.count(QStringLiteral("未备份完成")) + line.count(QStringLiteral("意外中止")), 1) << line.toStdString();
  EXPECT_TRUE(result.completeSet().isEmpty());
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_02-P02.dat"))), 3000);
}

TEST_F(BackupTest, AFullDiskIsNamedAndEachFailureHasItsLine) {
  mhtest::RunAloneInAMountNamespace(QStringLiteral("BackupTest.DISABLED_BackUpOntoAFullDisk"));
}

TEST_F(BackupTest, ACommitOfAnotherProgramIsNeverLostToTheCompaction) {
  // A record database with free pages, so the backup compacts it and puts
  // the compacted copy in place of the live file.
  makeRecordDatabase(QStringLiteral("data_02-P02.dat"), 200);
  const QString live = folder.file(QStringLiteral("data/data_02-P02.dat"));
  {
    auto db = dao::Database::open(live);
    db->execute(QStringLiteral("UPDATE pj_rec SET [第1列] = ? WHERE ID <= 100"), {QString(2000, QLatin1Char('z'))});
    db->execute(QStringLiteral("DELETE FROM pj_rec WHERE ID <= 100"));
  }
  // Another program is writing a record into it and commits only after the
  // backup: its commit must land in the file the program goes on with.
  QProcess other;
  other.start(QStringLiteral("sqlite3"), {live});
  ASSERT_TRUE(other.waitForStarted());
  other.write("BEGIN IMMEDIATE;\nINSERT INTO pj_rec ([第1列]) VALUES ('另一个程序的记录');\nSELECT 'writing';\n");
  QByteArray said;
  while (!said.contains("writing") && other.waitForReadyRead(10000)) said += other.readAllStandardOutput();
  ASSERT_TRUE(said.contains("writing"));

  const auto result = backUp(backups() + QStringLiteral("busy/"));
  other.write("COMMIT;\n");
  other.closeWriteChannel();
  ASSERT_TRUE(other.waitForFinished());

  EXPECT_EQ(result.errors, 1) << result.errorText.toStdString();
  EXPECT_TRUE(result.errorText.contains(QStringLiteral("占用"))) << result.errorText.toStdString();
  auto db = dao::Database::open(live);
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM pj_rec WHERE [第1列]='另一个程序的记录'")).toInt(), 1);
  EXPECT_EQ(recordCount(live), 101);
}

// Another program's transaction on the main database leaves the engine's
// journal beside it: no data file, so the set holds the database as last
// committed and no copy of the journal. A file that program holds for
// itself alone is told in the one wording and nothing of it enters the set.
TEST_F(BackupTest, TheEnginesJournalIsNoDataFileAndAHeldFileIsToldAsEverywhere) {
  const QString mainDb = folder.file(QStringLiteral("data/mhpy_bill.pr2"));
  mhtest::OtherProgram other(mainDb);
  ASSERT_TRUE(other.run("BEGIN; INSERT INTO usr ([姓名]) VALUES ('另一个程序');"));
  ASSERT_TRUE(QFile::exists(mainDb + QStringLiteral("-journal")));
  folder.write(QStringLiteral("data/data_01-P01.dat-journal"), "");
  folder.write(QStringLiteral("data/mhpy_bill.pr2-mj1A2B3C4D"), "");
  EXPECT_EQ(BackupRunner::listDataFiles(),
            (QStringList{"data_01-P01.dat", "mhpy_bill.pr2", "mhpy_data.dat"}));

  const auto result = backUp(backups() + QStringLiteral("during"));
  EXPECT_EQ(result.errors, 0) << result.errorText.toStdString();
  EXPECT_EQ(QDir(result.folder).entryList(QDir::Files, QDir::Name),
            (QStringList{"data_01-P01.dat.bak", "mhpy_bill.pr2.bak", "mhpy_billcan.txt.bak", "mhpy_billsort.ini.bak",
                         "mhpy_data.dat.bak", "mhpy_set.ini.bak", BackupManifest::fileName()}));
  {
    auto copy = dao::Database::open(result.folder + QStringLiteral("mhpy_bill.pr2.bak"));
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT count(*) FROM usr WHERE [姓名] = '另一个程序'")).toInt(), 0);
  }

  ASSERT_TRUE(other.run("COMMIT; BEGIN EXCLUSIVE;"));
  const auto held = backUp(backups() + QStringLiteral("held"));
  EXPECT_EQ(held.errors, 1);
  EXPECT_EQ(held.errorText, dao::DatabaseInUseText(mainDb) + QStringLiteral("\r\n"));
  const QStringList inSet = QDir(held.folder).entryList(QDir::Files);
  EXPECT_FALSE(inSet.contains(QStringLiteral("mhpy_bill.pr2.bak")));
  EXPECT_FALSE(inSet.contains(QStringLiteral("mhpy_bill.pr2.bkf")));
  other.end();
  auto db = dao::Database::open(mainDb);
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM usr WHERE [姓名] = '另一个程序'")).toInt(), 1);
}

// Run only as the other process of the test below: backs up the program
// folder MH_PROGRAM_FOLDER into MH_BACKUP_SET and is killed while the data
// files are being copied.
TEST(BackupKilled, DISABLED_BackupStoppedWhileCopying) {
  paths::setProgramFolder(qEnvironmentVariable("MH_PROGRAM_FOLDER"));
  struct KilledAtTheFirstStep : InPlaceSteps {
    void showProgress(const QString&) override { ::raise(SIGKILL); }
  } host;
  BackupRunner runner(BackupRunner::listDataFiles(), qEnvironmentVariable("MH_BACKUP_SET"));
  runner.run(host);
}

namespace {

// A backup of this program folder into set, run in another process and
// killed while it copies the data files; true when it was killed.
bool KilledBackup(const QString& programFolder, const QString& set) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MH_PROGRAM_FOLDER"), programFolder);
  env.insert(QStringLiteral("MH_BACKUP_SET"), set);
  child.setProcessEnvironment(env);
  child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
              {QStringLiteral("--gtest_filter=BackupKilled.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
  return child.waitForFinished(60000) && child.exitStatus() == QProcess::CrashExit;
}

QStringList EverythingIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST_F(BackupTest, WhatAKilledBackupLeftIsRemovedByTheNextBackupOrStart) {
  {
    // Large enough to be half copied when the run is killed.
    auto db = dao::Database::open(folder.file(QStringLiteral("data/data_02-P02.dat")), dao::Database::OpenMode::Create);
    db->execute(QStringLiteral("CREATE TABLE pj_rec (ID INTEGER PRIMARY KEY AUTOINCREMENT, [第1列] BLOB)"));
    db->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                               "INSERT INTO pj_rec ([第1列]) SELECT randomblob(8000) FROM n"));
  }
  // Left alone: a set another program folder is writing, a folder nobody
  // marked, a finished set.
  ASSERT_TRUE(QDir().mkpath(backups() + QStringLiteral("others")));
  folder.write(QStringLiteral("backups/.others.unfinished"), "/another/program/folder\n");
  folder.write(QStringLiteral("backups/own/notes.txt"), "mine");
  ASSERT_EQ(backUp(backups() + QStringLiteral("done")).errors, 0);

  const QString killed = backups() + QStringLiteral("20240102_030405_123");
  const QStringList kept{".others.unfinished", "done", "others", "own"};

  // The next backup.
  ASSERT_TRUE(KilledBackup(folder.path(), killed));
  ASSERT_TRUE(QFileInfo(killed).isDir());
  ASSERT_FALSE(BackupManifest::read(killed + QLatin1Char('/')).complete());
  ASSERT_EQ(backUp(backups() + QStringLiteral("next")).errors, 0);
  EXPECT_EQ(EverythingIn(backups()), (QStringList{".others.unfinished", "done", "next", "others", "own"}));

  // The next start, with the backup folder chosen in the exit dialog.
  QDir(backups() + QStringLiteral("next")).removeRecursively();
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("备份目录"), backups());
  ASSERT_TRUE(KilledBackup(folder.path(), killed));
  ASSERT_TRUE(QFileInfo(killed).isDir());
  RemoveUnfinishedWrites();
  EXPECT_EQ(EverythingIn(backups()), kept);
  EXPECT_TRUE(BackupManifest::read(backups() + QStringLiteral("done/")).complete());
  EXPECT_EQ(folder.read(QStringLiteral("backups/own/notes.txt")), QByteArray("mine"));
}

// Anyone who can write into the backup folder can put marks there. The start
// removes only a set it proves this program folder began and left
// unfinished; every forged mark (here copies of a genuine set's marks, so
// that only the rule each case breaks tells them apart) leaves its folder,
// and itself, alone.
TEST_F(BackupTest, TheCleanUpRemovesOnlyASetItProvesItBeganAndLeftUnfinished) {
  // The backup folder chosen on a shared place, with other folders beside it.
  const QString shared = folder.file(QStringLiteral("shared"));
  const QString chosen = shared + QStringLiteral("/backups");
  folder.write(QStringLiteral("shared/neighbour/keep.txt"), "beside the backup folder");
  folder.write(QStringLiteral("shared/linked/keep.txt"), "reached through a link");
  folder.write(QStringLiteral("shared/backups/mine/keep.txt"), "a user's own folder");
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("备份目录"), chosen);

  // A genuine killed backup: the one set to go.
  const QString genuine = chosen + QStringLiteral("/20240102_030405_123");
  ASSERT_TRUE(KilledBackup(folder.path(), genuine));
  ASSERT_TRUE(QFileInfo(genuine).isDir());
  QFile outer(chosen + QStringLiteral("/.20240102_030405_123.unfinished"));
  QFile inner(genuine + QStringLiteral("/.unfinished"));
  ASSERT_TRUE(outer.open(QIODevice::ReadOnly) && inner.open(QIODevice::ReadOnly));
  const QByteArray outerText = outer.readAll();
  const QByteArray innerText = inner.readAll();
  ASSERT_FALSE(outerText.isEmpty());
  const auto forge = [&](const QString& mark, const QString& set) {
    if (!mark.isEmpty()) folder.write(QStringLiteral("shared/backups/") + mark, outerText);
    if (!set.isEmpty()) folder.write(set + QStringLiteral("/.unfinished"), innerText);
  };

  // A finished set stopped before it took its marks away.
  const QString finished = chosen + QStringLiteral("/20240102_030405_456");
  ASSERT_EQ(backUp(finished).errors, 0);
  forge(QStringLiteral(".20240102_030405_456.unfinished"), QStringLiteral("shared/backups/20240102_030405_456"));

  // Marks beside folders a clean-up must not touch, each with a copy of the
  // genuine set's token inside the folder it names ("": none).
  struct Forged {
    const char* mark;
    const char* folder;
  };
  const Forged forged[] = {
      {"....unfinished", "shared"},         // "..": the shared place, every set and its neighbours
      {"...unfinished", "shared/backups"},  // ".": the backup folder with every set
      {".mine.unfinished", "shared/backups/mine"},
      {".20240102_030405_777.unfinished", ""},               // named like a set, without the token
      {".20240102_030405_888.unfinished", "shared/linked"},  // the set is a link to a folder beside
  };
  for (const Forged& f : forged) forge(QString::fromUtf8(f.mark), QString::fromUtf8(f.folder));
  folder.write(QStringLiteral("shared/backups/20240102_030405_777/keep.txt"), "named like a set");
  ASSERT_TRUE(QFile::link(shared + QStringLiteral("/linked"), chosen + QStringLiteral("/20240102_030405_888")));
  // A set whose mark is a link to the genuine set's mark.
  forge(QString(), QStringLiteral("shared/backups/20240102_030405_999"));
  folder.write(QStringLiteral("shared/backups/20240102_030405_999/keep.txt"), "its mark is a link");
  ASSERT_TRUE(QFile::link(outer.fileName(), chosen + QStringLiteral("/.20240102_030405_999.unfinished")));

  const QStringList sharedBefore = EverythingIn(shared);
  QStringList chosenAfter = EverythingIn(chosen);
  chosenAfter.removeAll(QStringLiteral("20240102_030405_123"));
  chosenAfter.removeAll(QStringLiteral(".20240102_030405_123.unfinished"));
  chosenAfter.removeAll(QStringLiteral(".20240102_030405_456.unfinished"));

  RemoveUnfinishedWrites();
  EXPECT_EQ(EverythingIn(shared), sharedBefore);
  EXPECT_EQ(EverythingIn(chosen), chosenAfter);
  for (const char* kept : {"shared/neighbour/keep.txt", "shared/linked/keep.txt", "shared/backups/mine/keep.txt",
                           "shared/backups/20240102_030405_777/keep.txt",
                           "shared/backups/20240102_030405_999/keep.txt"})
    EXPECT_TRUE(QFile::exists(folder.file(QString::fromUtf8(kept)))) << kept;
  EXPECT_TRUE(BackupManifest::read(finished + QLatin1Char('/')).complete());
  EXPECT_TRUE(QFile::exists(finished + QStringLiteral("/mhpy_bill.pr2.bak")));
  EXPECT_FALSE(QFile::exists(finished + QStringLiteral("/.unfinished")));
}
