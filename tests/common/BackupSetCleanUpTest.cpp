// The clean-up of backup sets a stopped run left unfinished: a run killed
// while it makes a set leaves nothing the next run cannot remove, another
// program folder's sets in a shared backup folder stay, and a file system
// mounted inside a set is never entered.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <chrono>
#include <cstdio>
#include <thread>

#include "TempFolder.h"
#include "common/BackupSetName.h"
#include "platform/PathRules.h"

using namespace mh;

namespace {

// Everything below folder, links not followed, as sorted paths.
QStringList EverythingBelow(const QString& folder) {
  QStringList all;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) all << it.next().mid(folder.size() + 1);
  all.sort();
  return all;
}

// The token the mark beside a set holds (its second line).
QByteArray TokenOf(const QString& backups, const QString& set) {
  QFile mark(backups + "/." + set + ".unfinished");
  return mark.open(QIODevice::ReadOnly) ? mark.readAll().split('\n').value(1) : QByteArray();
}

// This test binary run again with only the disabled test filter, the
// environment given; command: what runs it ("" = the binary itself).
QProcess* StartThisBinary(QProcess* child, const QString& filter, const QMap<QString, QString>& env,
                          const QStringList& command = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (auto it = env.cbegin(); it != env.cend(); ++it) environment.insert(it.key(), it.value());
  child->setProcessEnvironment(environment);
  child->setProcessChannelMode(QProcess::MergedChannels);
  const QStringList arguments{QFile::symLinkTarget("/proc/self/exe"), "--gtest_filter=" + filter,
                              "--gtest_also_run_disabled_tests"};
  const QStringList all = command + arguments;
  child->start(all.first(), all.mid(1));
  return child;
}

class BackupSetCleanUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = paths::programFolder();
    QDir().mkpath(programFolder());
    QDir().mkpath(otherProgramFolder());
    QDir().mkpath(backups());
    paths::setProgramFolder(programFolder());
  }
  void TearDown() override { paths::setProgramFolder(saved_); }

  QString programFolder() const { return dir_.file("program"); }
  QString otherProgramFolder() const { return dir_.file("other program"); }
  QString backups() const { return dir_.file("shared/backups"); }

  TempFolder dir_;
  QString saved_;
};

}  // namespace

// Run only as the other process of the test below: makes sets in
// MH_BACKUP_FOLDER for the program folder MH_PROGRAM_FOLDER until it is
// killed.
TEST(BackupSetMaking, DISABLED_MakesSetsUntilKilled) {
  paths::setProgramFolder(qEnvironmentVariable("MH_PROGRAM_FOLDER"));
  const QString backups = qEnvironmentVariable("MH_BACKUP_FOLDER");
  std::puts("ready");
  std::fflush(stdout);
  for (int i = 1;; ++i) CreateBackupSetFolder(backups + QStringLiteral("/20240102_%1").arg(i), nullptr);
}

// Killed at random moments while it makes set after set, a run leaves
// nothing the next run does not remove: every kill lands somewhere between
// the mark beside a set, its folder, the mark inside and its name.
TEST_F(BackupSetCleanUpTest, ARunKilledWhileItMakesASetLeavesNothingTheNextRunKeeps) {
  dir_.write("shared/backups/20240101_1/notes.txt", "a user's folder named like a set");
  const QStringList before = EverythingBelow(backups());
  int made = 0;
  for (int round = 0; round < 40; ++round) {
    QProcess child;
    StartThisBinary(&child, "BackupSetMaking.*",
                    {{"MH_PROGRAM_FOLDER", programFolder()}, {"MH_BACKUP_FOLDER", backups()}});
    QByteArray output;
    while (!output.contains("ready\n") && child.waitForReadyRead(20000)) output += child.readAll();
    ASSERT_TRUE(output.contains("ready\n")) << output.toStdString();
    std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(2000)));
    child.kill();
    ASSERT_TRUE(child.waitForFinished(20000));
    made += int(EverythingBelow(backups()).size() - before.size());
    RemoveUnfinishedBackupSets(backups());
    ASSERT_EQ(EverythingBelow(backups()), before) << "round " << round;
  }
  EXPECT_GT(made, 0);
}

// A killed run's leftovers go only when the mark beside them proves them:
// the folder of a set stopped before it got its name goes when it is named
// by the mark's token and is a folder, not a link; a mark whose set left
// nothing goes alone.
TEST_F(BackupSetCleanUpTest, AFolderWithoutItsNameGoesOnlyWhenItsMarksTokenNamesIt) {
  dir_.write("outside/keep.txt", "reached through a link");
  const auto made = [this](const QString& name) {
    EXPECT_FALSE(CreateBackupSetFolder(backups() + "/" + name, nullptr).isEmpty());
    return "." + name + "." + QString::fromLatin1(TokenOf(backups(), name));
  };
  // Stopped before it got its name: the folder with its mark inside.
  const QString unnamed = made("20240102_1");
  ASSERT_TRUE(QDir(backups()).rename("20240102_1", unnamed));
  // Stopped before the folder was made: the mark alone.
  made("20240102_2");
  QFile::remove(backups() + "/20240102_2/.unfinished");
  ASSERT_TRUE(QDir(backups()).rmdir("20240102_2"));
  // A link in the place of the folder, and a folder named by another token.
  const QString linked = made("20240102_3");
  QFile::remove(backups() + "/20240102_3/.unfinished");
  ASSERT_TRUE(QDir(backups()).rmdir("20240102_3"));
  ASSERT_TRUE(QFile::link(dir_.file("outside"), backups() + "/" + linked));
  made("20240102_4");
  ASSERT_TRUE(QDir(backups() + "/20240102_4").removeRecursively());
  dir_.write("shared/backups/.20240102_4.0123456789abcdef0123456789abcdef/keep.txt", "another token");

  RemoveUnfinishedBackupSets(backups());
  QStringList kept{".20240102_3.unfinished", ".20240102_4.0123456789abcdef0123456789abcdef",
                   ".20240102_4.0123456789abcdef0123456789abcdef/keep.txt", linked};
  kept.sort();
  EXPECT_EQ(EverythingBelow(backups()), kept);
  EXPECT_EQ(dir_.read("outside/keep.txt"), "reached through a link");
}

// Two program folders back up into one shared folder: one's start never
// removes a set the other is writing (or was killed writing), though that
// set's own program folder would.
TEST_F(BackupSetCleanUpTest, AnotherProgramFoldersSetsInASharedBackupFolderStay) {
  paths::setProgramFolder(otherProgramFolder());
  const QString running = CreateBackupSetFolder(backups() + "/20240102_030405_1", nullptr);
  ASSERT_FALSE(running.isEmpty());
  dir_.write("shared/backups/20240102_030405_1/data_01-P01.dat.bak", "being copied");
  ASSERT_FALSE(CreateBackupSetFolder(backups() + "/20240102_030405_2", nullptr).isEmpty());
  ASSERT_TRUE(QDir().rename(backups() + "/20240102_030405_2",
                            backups() + "/.20240102_030405_2." + TokenOf(backups(), "20240102_030405_2")));
  const QStringList before = EverythingBelow(backups());
  // Each set with both marks, and the copy being written.
  ASSERT_EQ(before.size(), 7);

  paths::setProgramFolder(programFolder());
  QStringList notes;
  RemoveUnfinishedBackupSets(backups(), &notes);
  EXPECT_EQ(EverythingBelow(backups()), before);
  EXPECT_EQ(notes, QStringList());

  paths::setProgramFolder(otherProgramFolder());
  RemoveUnfinishedBackupSets(backups());
  EXPECT_EQ(EverythingBelow(backups()), QStringList());
}

// Run only inside a private mount namespace, as the other process of the
// test below, with another folder mounted at mnt inside the set
// MH_BACKUP_SET of MH_BACKUP_FOLDER: the clean-up run twice, as two starts.
TEST(BackupSetCleanUpInMountNamespace, DISABLED_TwoStartsWithAFolderMountedInsideASet) {
  paths::setProgramFolder(qEnvironmentVariable("MH_PROGRAM_FOLDER"));
  const QString backups = qEnvironmentVariable("MH_BACKUP_FOLDER");
  const QString set = backups + "/" + qEnvironmentVariable("MH_BACKUP_SET");
  ASSERT_TRUE(QFile::exists(set + "/mnt/precious.txt"));
  QStringList notes;
  RemoveUnfinishedBackupSets(backups, &notes);
  EXPECT_EQ(notes, QStringList{QString("未完成的备份集“%1”没有删除：其中的“mnt”是另一个文件系统的挂载点，"
                                       "清理不删除其中的文件。该备份集已保留，以后启动时不再提示。")
                                   .arg(set)});
  const QStringList kept{".unfinished", "mnt", "mnt/precious.txt"};
  EXPECT_EQ(EverythingBelow(set), kept);
  EXPECT_TRUE(QFile::exists(backups + "/." + qEnvironmentVariable("MH_BACKUP_SET") + ".unfinished"));
  // The next start tries again, and says nothing more.
  notes.clear();
  RemoveUnfinishedBackupSets(backups, &notes);
  EXPECT_EQ(notes, QStringList());
  EXPECT_EQ(EverythingBelow(set), kept);
}

// A folder mounted inside an unfinished set (a bind mount at <set>/mnt) is
// not entered: its files stay, the set stays with its marks and is told
// once; once the mount is gone, the next start removes the set.
TEST_F(BackupSetCleanUpTest, AFileSystemMountedInsideASetIsNeverEmptied) {
  QProcess probe;
  probe.start("unshare", {"-rm", "true"});
  if (!probe.waitForFinished(20000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
    GTEST_SKIP() << "no private mount namespace on this machine";
  const QString set = CreateBackupSetFolder(backups() + "/20240102_030405_1", nullptr);
  ASSERT_FALSE(set.isEmpty());
  dir_.write("shared/backups/20240102_030405_1/data_01-P01.dat.bak", "half written");
  ASSERT_TRUE(QDir().mkpath(set + "mnt"));
  dir_.write("elsewhere/precious.txt", "someone else's");

  QProcess child;
  StartThisBinary(&child, "BackupSetCleanUpInMountNamespace.*",
                  {{"MH_PROGRAM_FOLDER", programFolder()},
                   {"MH_BACKUP_FOLDER", backups()},
                   {"MH_BACKUP_SET", "20240102_030405_1"},
                   {"MH_MOUNTED", dir_.file("elsewhere")},
                   {"MH_MOUNT_POINT", set + "mnt"}},
                  {"unshare", "-rm", "sh", "-c", "mount --bind \"$MH_MOUNTED\" \"$MH_MOUNT_POINT\" && exec \"$@\"",
                   "sh"});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QByteArray output = child.readAll();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
  EXPECT_EQ(dir_.read("elsewhere/precious.txt"), "someone else's");

  // Unmounted: the set goes, and the folder that was mounted stays as it is.
  QStringList notes;
  RemoveUnfinishedBackupSets(backups(), &notes);
  EXPECT_EQ(EverythingBelow(backups()), QStringList());
  EXPECT_EQ(notes, QStringList());
  EXPECT_EQ(dir_.read("elsewhere/precious.txt"), "someone else's");
}
