// Restoring chosen files of a backup set.
#include <signal.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QMap>
#include <QProcess>

#include "BackupFixture.h"
#include "OtherProgram.h"
#include "common/BackupManifest.h"
#include "admin/FollowingDigest.h"
#include "admin/RestoreDialog.h"
#include "admin/ExitDialogController.h"
#include "admin/RestoreController.h"
#include "admin/RestoreJournal.h"
#include "common/IniSettings.h"
#include "platform/DaoError.h"

using namespace mh;
using namespace mh::admin;

class RestoreTest : public admintest::BackupFixture {
 protected:
  QString set() { return backups() + QStringLiteral("set"); }
  // More records in the live record database after the backup.
  void addRecords(int rows) {
    auto db = dao::Database::open(folder.file(QStringLiteral("data/data_01-P01.dat")));
    for (int i = 0; i < rows; ++i) db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列]) VALUES ('后来的')"));
  }
  // The files a restore may put back, as they are now, byte for byte.
  QMap<QString, QByteArray> liveFiles() {
    QMap<QString, QByteArray> files;
    for (const char* name : {"data/data_01-P01.dat", "data/mhpy_bill.pr2", "data/mhpy_data.dat", "billsort.ini",
                             "billcan.txt", "Set.ini"})
      files[QString::fromUtf8(name)] = folder.read(QString::fromUtf8(name));
    return files;
  }
  QStringList labels(RestoreController& restore) {
    QStringList out;
    for (const RestoreItem& item : restore.items()) out << item.label;
    return out;
  }
};

TEST_F(RestoreTest, LabelsAndTargets) {
  const struct {
    const char* file;
    const char* label;
    const char* target;
  } cases[] = {
      {"data_01-P01.dat.bak", "已使用票据_01-P01", "data/data_01-P01.dat"},
      {"mhpy_bill.pr1.bak", "墨衡主文件_01.主文件1", "data/mhpy_bill.pr1"},
      {"mhpy_bill.pr2.bak", "墨衡主文件_02.主文件2", "data/mhpy_bill.pr2"},
      {"mhpy_billcan.txt.bak", "墨衡主文件_03.辅助文件", "billcan.txt"},
      {"mhpy_billsort.ini.bak", "墨衡主文件_04.票据大类", "billsort.ini"},
      {"mhpy_data.dat.bak", "墨衡主文件_05.数据源文件", "data/mhpy_data.dat"},
      {"mhpy_set.ini.bak", "墨衡主文件_06.个人设置文件", "Set.ini"},
      {"mhpy_other.bak", "墨衡主文件_", ""},
      {"mhpy_..\\x.bak", "墨衡主文件_", ""},
      {"other.dat.bak", "", ""},
      {"data_.dat.bak", "", ""},
      // Names that would lead out of data/ once their separators are read.
      {"data_01-01\\..\\..\\..\\outside\\x.dat.bak", "", ""},
      {"data_...dat.bak", "", ""},
      {"data_a..b.dat.bak", "", ""},
  };
  for (const auto& c : cases) {
    const QString label = RestoreController::labelFor(QString::fromUtf8(c.file));
    EXPECT_EQ(label, QString::fromUtf8(c.label)) << c.file;
    if (!label.isEmpty()) {
      EXPECT_EQ(RestoreController::targetFor(label), QString::fromUtf8(c.target)) << c.file;
    }
  }
  for (const char* code : {"..", "01\\..\\x", "01/../x", "a..b"})
    EXPECT_EQ(RestoreController::targetFor(QStringLiteral("已使用票据_") + QString::fromUtf8(code)), QString()) << code;
}

TEST_F(RestoreTest, AFileNamedWithSeparatorsIsNeitherOfferedNorRestored) {
  ASSERT_EQ(backUp(set()).errors, 0);
  const QString hostile = QStringLiteral("data_01-01\\..\\..\\outside\\x.dat.bak");
  ASSERT_TRUE(QFile::copy(set() + QStringLiteral("/data_01-P01.dat.bak"), set() + QLatin1Char('/') + hostile));
  // The folder the name reaches exists, so a path made from it would lead there.
  ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("outside"))));
  RestoreController restore;
  restore.listFolder(set());
  EXPECT_EQ(labels(restore), (QStringList{"已使用票据_01-P01", "墨衡主文件_02.主文件2", "墨衡主文件_03.辅助文件",
                                          "墨衡主文件_04.票据大类", "墨衡主文件_05.数据源文件",
                                          "墨衡主文件_06.个人设置文件"}));
  ASSERT_TRUE(restore.restore());
  EXPECT_TRUE(QDir(folder.file(QStringLiteral("outside"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(RestoreTest, ASetRestoresIntoTheProgramFolderWithABillTypeOpen) {
  ASSERT_EQ(backUp(set()).errors, 0);
  // Work goes on after the backup: records are added, settings change.
  {
    auto db = dao::Database::open(folder.file(QStringLiteral("data/data_01-P01.dat")));
    db->execute(QStringLiteral("DELETE FROM pj_rec"));
    db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列]) VALUES ('新的')"));
  }
  folder.write(QStringLiteral("Set.ini"), "[公共参数]\r\n皮肤=别的\r\n");
  // The open bill type's grid holds its record database open.
  auto grid = dao::Database::open(folder.file(QStringLiteral("data/data_01-P01.dat")));
  auto rows = grid->query(QStringLiteral("SELECT * FROM pj_rec"));

  RestoreController restore;
  struct Reloading : RestoreFollower {
    QStringList reloaded;
    void filesRestored(const QStringList& restored) override { reloaded = restored; }
  } follower;
  restore.setFollower(&follower);
  dialogs->paths.enqueue(set());
  restore.chooseFolder();
  EXPECT_EQ(labels(restore), (QStringList{"已使用票据_01-P01", "墨衡主文件_02.主文件2", "墨衡主文件_03.辅助文件",
                                          "墨衡主文件_04.票据大类", "墨衡主文件_05.数据源文件",
                                          "墨衡主文件_06.个人设置文件"}));
  ASSERT_TRUE(restore.restore());
  EXPECT_EQ(dialogs->messages(), QStringList{"软件恢复工作已经完成，结果如下：\r\n您选择6个，实际成功了6个。"});
  EXPECT_FALSE(grid->isOpen());
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 20);
  EXPECT_EQ(folder.read(QStringLiteral("Set.ini")), QByteArray("[公共参数]\r\n皮肤=默认皮肤\r\n"));
  EXPECT_TRUE(follower.reloaded.contains(QStringLiteral("data/data_01-P01.dat")));
  EXPECT_TRUE(QDir(folder.file(QStringLiteral("data"))).entryList({QStringLiteral("*.mhtmp")}, QDir::Files).isEmpty());
}

// Both backup folder pickers open on the desktop, whatever backup folder is
// stored (the home folder where the desktop has no folder).
TEST_F(RestoreTest, FolderPickersStartOnTheDesktop) {
  ASSERT_EQ(backUp(set()).errors, 0);
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  const QString start = QFileInfo(desktop).isDir() ? desktop : QDir::homePath() + QLatin1Char('/');
  for (const QString& stored : {backups(), folder.file(QStringLiteral("gone")), QString()}) {
    WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("备份目录"), stored);
    dialogs->shown.clear();
    RestoreController restore;
    restore.chooseFolder();  // cancelled
    ExitDialogController exit;
    exit.load();
    exit.chooseFolder();  // cancelled
    ASSERT_EQ(dialogs->shown.size(), 2) << stored.toStdString();
    for (const auto& shown : dialogs->shown) {
      EXPECT_EQ(shown.kind, QStringLiteral("folder"));
      EXPECT_EQ(shown.startPath, start) << stored.toStdString();
    }
  }
}

TEST_F(RestoreTest, DamagedOrChangedFilesAreRefusedAndNamed) {
  ASSERT_EQ(backUp(set()).errors, 0);
  // A database copy damaged in place (same size) and a settings copy cut short.
  QFile damaged(set() + QStringLiteral("/data_01-P01.dat.bak"));
  ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
  damaged.seek(damaged.size() / 2);
  damaged.write(QByteArray(1024, '\xff'));
  damaged.seek(100);
  damaged.write(QByteArray(1024, '\xff'));
  damaged.close();
  folder.write(QStringLiteral("backups/set/mhpy_set.ini.bak"), "[公");
  folder.write(QStringLiteral("backups/set/mhpy_other.bak"), "x");
  folder.write(QStringLiteral("backups/set/readme.bak"), "x");
  const QByteArray liveSet = folder.read(QStringLiteral("Set.ini"));

  RestoreController restore;
  restore.listFolder(set());
  EXPECT_EQ(restore.items().size(), 7);  // mhpy_other.bak as "墨衡主文件_"
  ASSERT_TRUE(restore.restore());
  const QStringList shown = dialogs->messages();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("data_01-P01.dat.bak：该文件在备份后被改动或已损坏")));
  EXPECT_TRUE(shown[0].contains(QStringLiteral("mhpy_set.ini.bak：")));
  EXPECT_FALSE(shown[0].contains(QStringLiteral("mhpy_other.bak")));
  EXPECT_EQ(shown[1], QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择7个，实际成功了0个。"));
  EXPECT_EQ(folder.read(QStringLiteral("Set.ini")), liveSet);
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 20);
}

// The live files hold another backup's state (set B); set A has one damaged
// file. Restoring all of A must not mix A's files with B's: nothing is
// placed. Fewer files of A, without the damaged one, still go back.
TEST_F(RestoreTest, OneRefusedFileKeepsEveryChosenFileOutAndFewerFilesStillRestore) {
  ASSERT_EQ(backUp(backups() + QStringLiteral("A")).errors, 0);
  addRecords(5);
  folder.write(QStringLiteral("billsort.ini"), "[票据种类]\r\n02=发票\r\n");
  {
    auto db = dao::Database::open(folder.file(QStringLiteral("data/mhpy_data.dat")));
    db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列]) VALUES ('B')"));
  }
  ASSERT_EQ(backUp(backups() + QStringLiteral("B")).errors, 0);
  QFile damaged(backups() + QStringLiteral("A/mhpy_bill.pr2.bak"));
  ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
  damaged.seek(damaged.size() - 10);
  const char byte = damaged.peek(1).at(0);
  damaged.write(QByteArray(1, char(byte ^ 0x5a)));
  damaged.close();

  // Every live file, byte for byte.
  const QMap<QString, QByteArray> before = liveFiles();
  ASSERT_EQ(before.size(), 6);

  RestoreController restore;
  restore.listFolder(backups() + QStringLiteral("A"));
  ASSERT_EQ(restore.items().size(), 6);
  ASSERT_TRUE(restore.restore());
  QStringList shown = dialogs->messages();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("mhpy_bill.pr2.bak：该文件在备份后被改动或已损坏"))) << shown[0].toStdString();
  EXPECT_EQ(shown[0].count(QStringLiteral(".bak：")), 1) << shown[0].toStdString();
  EXPECT_EQ(shown[1], QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择6个，实际成功了0个。"));
  EXPECT_EQ(liveFiles(), before);
  EXPECT_TRUE(QDir(folder.file(QStringLiteral("data"))).entryList({QStringLiteral("*.mhrestore")}, QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(RestoreJournal::markerPath()));

  // Without the damaged file the others of set A go back.
  for (RestoreItem& item : restore.items()) item.ticked = !item.backupFile.endsWith(QStringLiteral("mhpy_bill.pr2.bak"));
  dialogs->shown.clear();
  ASSERT_TRUE(restore.restore());
  shown = dialogs->messages();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0], QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择5个，实际成功了5个。"));
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 20);
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/mhpy_data.dat"))), 0);
  EXPECT_EQ(folder.read(QStringLiteral("billsort.ini")), QByteArray("[票据种类]\r\n01=支票\r\n"));
  EXPECT_EQ(folder.read(QStringLiteral("data/mhpy_bill.pr2")), before["data/mhpy_bill.pr2"]);
}

// A set that lacks a file its list names is incomplete: nothing of it goes
// back, however few of its files are chosen, and the missing file is named.
TEST_F(RestoreTest, ASetLackingAFileOfItsListPutsNothingBackAndNamesTheFile) {
  ASSERT_EQ(backUp(set()).errors, 0);
  addRecords(5);
  folder.write(QStringLiteral("Set.ini"), "[公共参数]\r\n皮肤=别的\r\n");
  ASSERT_TRUE(QFile::remove(set() + QStringLiteral("/data_01-P01.dat.bak")));
  const QMap<QString, QByteArray> before = liveFiles();

  RestoreController restore;
  restore.listFolder(set());
  ASSERT_EQ(restore.items().size(), 5);
  for (const int chosen : {5, 1}) {
    for (int i = 0; i < restore.items().size(); ++i) restore.items()[i].ticked = i < chosen;
    dialogs->shown.clear();
    ASSERT_TRUE(restore.restore());
    const QStringList shown = dialogs->messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("该备份集不完整，备份清单中的以下文件不在备份目录“") +
                            QDir::toNativeSeparators(set() + QLatin1Char('/')) +
                            QStringLiteral("”中：\r\ndata_01-P01.dat.bak\r\n\r\n所选的文件都没有恢复，现有文件保持不变。"));
    EXPECT_EQ(shown[1], QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择%1个，实际成功了0个。").arg(chosen));
    EXPECT_EQ(liveFiles(), before);
    EXPECT_FALSE(QFile::exists(RestoreJournal::markerPath()));
  }
}

// A backup that could not copy a file another program held names it in the
// set's list as not backed up: the set is never taken for whole, and the
// restore refuses it, naming the file, instead of putting its other files
// back beside today's main database, however few of them are chosen.
TEST_F(RestoreTest, ASetMissingAFileTheBackupCouldNotCopyIsRefusedNamingIt) {
  const QString mainDb = folder.file(QStringLiteral("data/mhpy_bill.pr2"));
  {
    mhtest::OtherProgram other(mainDb);
    ASSERT_TRUE(other.run("BEGIN EXCLUSIVE;"));
    const auto held = backUp(set());
    EXPECT_EQ(held.errors, 1);
    EXPECT_EQ(held.errorText, dao::DatabaseInUseText(mainDb) + QStringLiteral("\r\n"));
    EXPECT_TRUE(held.completeSet().isEmpty());
  }
  const QByteArray list = folder.read(QStringLiteral("backups/set/") + BackupManifest::fileName());
  EXPECT_TRUE(list.contains("\n未备份\tmhpy_bill.pr2.bak\n")) << list.toStdString();
  EXPECT_TRUE(list.endsWith("\n[完成]\n"));
  EXPECT_FALSE(QFile::exists(set() + QStringLiteral("/mhpy_bill.pr2.bak")));

  addRecords(5);
  const QMap<QString, QByteArray> before = liveFiles();

  RestoreController restore;
  restore.listFolder(set());
  ASSERT_EQ(restore.items().size(), 5);
  for (const int chosen : {5, 1}) {
    for (int i = 0; i < restore.items().size(); ++i) restore.items()[i].ticked = i < chosen;
    dialogs->shown.clear();
    ASSERT_TRUE(restore.restore());
    EXPECT_EQ(dialogs->messages(),
              QStringList({QStringLiteral("该备份集不完整，备份时以下文件没有备份成功：\r\nmhpy_bill.pr2.bak\r\n\r\n"
                                          "所选的文件都没有恢复，现有文件保持不变。"),
                           QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择%1个，实际成功了0个。").arg(chosen)}));
    EXPECT_EQ(liveFiles(), before);
  }
}

// A list has bounds (1 MB, 10,000 lines, 4,096 bytes a line) and names files
// of the set's own folder only. One past them is refused as damaged at once,
// the message naming the list and where it fails, never the list's text.
TEST_F(RestoreTest, AListPastItsBoundsIsRefusedAsDamagedAndTheMessageStaysReadable) {
  ASSERT_EQ(backUp(set()).errors, 0);
  addRecords(5);
  const QString listPath = set() + QLatin1Char('/') + BackupManifest::fileName();
  const QByteArray written = folder.read(QStringLiteral("backups/set/") + BackupManifest::fileName());
  const QByteArray head = "[墨衡票印通备份清单]\n";
  const QByteArray end = "[完成]\n";
  ASSERT_TRUE(written.startsWith(head) && written.endsWith(end));
  const QByteArray entries = written.mid(head.size(), written.size() - head.size() - end.size());
  const int nextLine = int(entries.count('\n')) + 2;
  folder.write(QStringLiteral("backups/outside.bak"), "x");
  QByteArray manyLines;
  for (int i = 0; i < 10000; ++i) manyLines += "1\tpad" + QByteArray::number(i) + ".bak\n";
  const QString list = QDir::toNativeSeparators(listPath);
  const struct {
    const char* what;
    QByteArray added;  // lines between the set's own entries and the end
    QString says;
  } cases[] = {
      {"a line of 10 MB", "1\t" + QByteArray(10 << 20, 'x') + '\n',
       QStringLiteral("备份清单“%1”超过1048576字节").arg(list)},
      {"more than 10,000 lines", manyLines, QStringLiteral("备份清单“%1”超过10000行").arg(list)},
      {"a line of 4,097 bytes", "1\t" + QByteArray(4095, 'y') + '\n',
       QStringLiteral("备份清单“%1”第%2行超过4096字节").arg(list).arg(nextLine)},
      {"a name out of the set's folder", "1\t../outside.bak\n",
       QStringLiteral("备份清单“%1”第%2行的“../outside.bak”不是备份目录中的文件名").arg(list).arg(nextLine)},
  };
  const QByteArray liveRecords = folder.read(QStringLiteral("data/data_01-P01.dat"));
  for (const auto& c : cases) {
    folder.write(QStringLiteral("backups/set/") + BackupManifest::fileName(), head + entries + c.added + end);
    RestoreController restore;
    restore.listFolder(set());
    dialogs->shown.clear();
    ASSERT_TRUE(restore.restore());
    EXPECT_EQ(dialogs->messages(),
              QStringList({c.says + QStringLiteral("，无法确认该备份集是否完整\r\n\r\n所选的文件都没有恢复，现有文件保持不变。"),
                           QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择6个，实际成功了0个。")}))
        << c.what;
    EXPECT_EQ(folder.read(QStringLiteral("data/data_01-P01.dat")), liveRecords) << c.what;
  }

  // At the bounds the list is read: a name of a line of 4,096 bytes is no
  // file of the set, and the message names its beginning only.
  const QByteArray name = QByteArray(4094, 'z');
  folder.write(QStringLiteral("backups/set/") + BackupManifest::fileName(), head + entries + "1\t" + name + '\n' + end);
  RestoreController restore;
  restore.listFolder(set());
  dialogs->shown.clear();
  ASSERT_TRUE(restore.restore());
  ASSERT_EQ(dialogs->messages().size(), 2);
  EXPECT_EQ(dialogs->messages()[0],
            QStringLiteral("该备份集不完整，备份清单中的以下文件不在备份目录“%1”中：\r\n%2…\r\n\r\n"
                           "所选的文件都没有恢复，现有文件保持不变。")
                .arg(QDir::toNativeSeparators(set() + QLatin1Char('/')), QString(60, u'z')));
  EXPECT_EQ(folder.read(QStringLiteral("data/data_01-P01.dat")), liveRecords);
}

// Only regular files of the set's folder are read: a copy or a list that is
// a link to a file elsewhere is neither offered nor read, and the set lacking
// its own file is refused.
TEST_F(RestoreTest, LinksInTheSetAreNotFollowedOutOfIt) {
  ASSERT_EQ(backUp(set()).errors, 0);
  addRecords(5);
  const QString outside = folder.file(QStringLiteral("outside"));
  ASSERT_TRUE(QDir().mkpath(outside));
  const QString copy = set() + QStringLiteral("/data_01-P01.dat.bak");
  ASSERT_TRUE(QFile::rename(copy, outside + QStringLiteral("/data_01-P01.dat.bak")));
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("/data_01-P01.dat.bak"), copy));
  const QByteArray liveRecords = folder.read(QStringLiteral("data/data_01-P01.dat"));

  RestoreController restore;
  restore.listFolder(set());
  EXPECT_EQ(labels(restore), (QStringList{"墨衡主文件_02.主文件2", "墨衡主文件_03.辅助文件", "墨衡主文件_04.票据大类",
                                          "墨衡主文件_05.数据源文件", "墨衡主文件_06.个人设置文件"}));
  ASSERT_TRUE(restore.restore());
  EXPECT_EQ(dialogs->messages(),
            QStringList({QStringLiteral("该备份集不完整，备份清单中的以下文件不在备份目录“%1”中：\r\ndata_01-P01.dat.bak\r\n\r\n"
                                        "所选的文件都没有恢复，现有文件保持不变。")
                             .arg(QDir::toNativeSeparators(set() + QLatin1Char('/'))),
                         QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择5个，实际成功了0个。")}));
  EXPECT_EQ(folder.read(QStringLiteral("data/data_01-P01.dat")), liveRecords);

  // The copy back in its set, the list a link to a list elsewhere.
  ASSERT_TRUE(QFile::remove(copy));
  ASSERT_TRUE(QFile::rename(outside + QStringLiteral("/data_01-P01.dat.bak"), copy));
  const QString list = set() + QLatin1Char('/') + BackupManifest::fileName();
  ASSERT_TRUE(QFile::rename(list, outside + QLatin1Char('/') + BackupManifest::fileName()));
  ASSERT_TRUE(QFile::link(outside + QLatin1Char('/') + BackupManifest::fileName(), list));
  restore.listFolder(set());
  dialogs->shown.clear();
  ASSERT_TRUE(restore.restore());
  ASSERT_EQ(dialogs->messages().size(), 2);
  EXPECT_EQ(dialogs->messages()[0],
            QStringLiteral("备份清单“%1”是一个链接，不是备份目录中的文件，无法确认该备份集是否完整\r\n\r\n"
                           "所选的文件都没有恢复，现有文件保持不变。")
                .arg(QDir::toNativeSeparators(list)));
  EXPECT_EQ(folder.read(QStringLiteral("data/data_01-P01.dat")), liveRecords);
}

// Main files of names the program does not know, even when the set's list
// names them, are listed as "墨衡主文件_" alone and counted as chosen; they
// copy nothing and keep nothing out. Files of any other name are not listed.
TEST_F(RestoreTest, UnknownMainFilesAreCountedButCopyNothing) {
  ASSERT_EQ(backUp(set()).errors, 0);
  const QByteArray written = folder.read(QStringLiteral("backups/set/") + BackupManifest::fileName());
  const QByteArray end = "[完成]\n";
  QByteArray extra;
  const QByteArray digest = QCryptographicHash::hash("x", QCryptographicHash::Sha256).toHex();
  for (int i = 0; i < 1000; ++i) {
    const QByteArray name = "mhpy_extra" + QByteArray::number(i) + ".bak";
    folder.write(QStringLiteral("backups/set/") + QString::fromLatin1(name), "x");
    extra += "1\t" + digest + '\t' + name + '\n';
  }
  folder.write(QStringLiteral("backups/set/") + BackupManifest::fileName(), written.chopped(end.size()) + extra + end);
  folder.write(QStringLiteral("backups/set/other.bak"), "x");
  addRecords(5);

  RestoreController restore;
  restore.listFolder(set());
  EXPECT_EQ(restore.items().size(), 1006);
  ASSERT_TRUE(restore.restore());
  EXPECT_EQ(dialogs->messages(), QStringList{"软件恢复工作已经完成，结果如下：\r\n您选择1006个，实际成功了6个。"});
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 20);
}

// A database file another program holds, writing or reading, keeps the whole
// set out, told in the words used for a held file; that program's commit
// then lands in the file the program goes on with. Once it is gone the set
// goes back.
TEST_F(RestoreTest, ADatabaseFileAnotherProgramHoldsKeepsTheSetOut) {
  ASSERT_EQ(backUp(set()).errors, 0);
  addRecords(5);  // 25 records
  const QByteArray laterSettings = "[公共参数]\r\n皮肤=别的\r\n";
  folder.write(QStringLiteral("Set.ini"), laterSettings);
  const QString live = folder.file(QStringLiteral("data/data_01-P01.dat"));
  const struct {
    const char* holds;
    int recordsAfterCommit;
  } cases[] = {
      {"BEGIN EXCLUSIVE; INSERT INTO pj_rec ([第1列]) VALUES ('另一个程序');", 26},
      {"BEGIN; INSERT INTO pj_rec ([第1列]) VALUES ('另一个程序');", 27},
      {"BEGIN; SELECT count(*) FROM pj_rec;", 27},
  };
  for (const auto& c : cases) {
    mhtest::OtherProgram other(live);
    ASSERT_TRUE(other.run(c.holds));
    RestoreController restore;
    restore.listFolder(set());
    dialogs->shown.clear();
    ASSERT_TRUE(restore.restore());
    const QStringList shown = dialogs->messages();
    ASSERT_EQ(shown.size(), 2) << c.holds;
    EXPECT_EQ(shown[0], dao::DatabaseInUseText(live) + QStringLiteral("\r\n\r\n所选的文件都没有恢复，现有文件保持不变。"));
    EXPECT_EQ(shown[1], QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择6个，实际成功了0个。"));
    EXPECT_EQ(folder.read(QStringLiteral("Set.ini")), laterSettings);
    ASSERT_TRUE(other.run("COMMIT;"));
    other.end();
    EXPECT_EQ(recordCount(live), c.recordsAfterCommit) << c.holds;
  }
  EXPECT_TRUE(QDir(folder.file(QStringLiteral("data"))).entryList({QStringLiteral("*.mhrestore")}, QDir::Files).isEmpty());

  RestoreController restore;
  restore.listFolder(set());
  dialogs->shown.clear();
  ASSERT_TRUE(restore.restore());
  EXPECT_EQ(dialogs->messages(), QStringList{"软件恢复工作已经完成，结果如下：\r\n您选择6个，实际成功了6个。"});
  EXPECT_EQ(recordCount(live), 20);
}

// A program that died inside a transaction left its rollback journal beside
// the live file. The journal belongs to the replaced file: played back into
// the restored copy it would write the old pages over the set's.
TEST_F(RestoreTest, AJournalLeftBesideTheReplacedFileIsNotPlayedIntoTheRestoredOne) {
  addRecords(180);  // pages enough that the dying transaction writes into the file
  ASSERT_EQ(backUp(set()).errors, 0);  // 200 records
  addRecords(100);
  const QString live = folder.file(QStringLiteral("data/data_01-P01.dat"));
  {
    mhtest::OtherProgram other(live);
    ASSERT_TRUE(other.run("PRAGMA cache_size=1; BEGIN; UPDATE pj_rec SET [第1列] = hex(randomblob(400));"
                          "DELETE FROM pj_rec WHERE rowid % 2 = 0;"));
    other.kill();
  }
  ASSERT_TRUE(QFileInfo(live + QStringLiteral("-journal")).size() > 0) << "no journal was left to test with";

  RestoreController restore;
  restore.listFolder(set());
  dialogs->shown.clear();
  ASSERT_TRUE(restore.restore());
  EXPECT_EQ(dialogs->messages(), QStringList{"软件恢复工作已经完成，结果如下：\r\n您选择6个，实际成功了6个。"});
  EXPECT_FALSE(QFileInfo::exists(live + QStringLiteral("-journal")));
  EXPECT_TRUE(QDir(folder.file(QStringLiteral("data"))).entryList({QStringLiteral("*.mhtmp")}, QDir::Files).isEmpty());
  auto db = dao::Database::open(live);
  EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  db->close();
  EXPECT_EQ(recordCount(live), 200);
}

// The dialog's restore waits for the copies and checks with the window
// thread free: a timer of the window thread keeps firing meanwhile and sees
// the progress window count the files.
TEST_F(RestoreTest, TheDialogRestoresWithTheWindowsPaintingAndShowsProgress) {
  ASSERT_EQ(backUp(set()).errors, 0);
  addRecords(3);
  RestoreDialog dialog;
  dialog.show();
  dialogs->paths.enqueue(set());
  QTest::mouseClick(dialog.chooseFolderButton, Qt::LeftButton);
  ASSERT_EQ(dialog.backupFileList->count(), 6);
  QStringList seen;
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&seen] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* text = modal && modal->isVisible() ? modal->findChild<QLabel*>() : nullptr;
    if (text && !seen.contains(text->text())) seen << text->text();
  });
  ticker.start();
  QTest::mouseClick(dialog.restoreButton, Qt::LeftButton);
  ticker.stop();
  ASSERT_FALSE(seen.isEmpty());
  for (const QString& text : seen)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^恢复[1-6]/6中...$")).match(text).hasMatch()) << text.toStdString();
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择6个，实际成功了6个。"));
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 20);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(RestoreTest, RefusalsAndTicks) {
  RestoreController restore;
  EXPECT_FALSE(restore.restore());
  EXPECT_FALSE(restore.invertTicks());
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("备份的文件位于哪个目录中，请先选择"));
  ASSERT_EQ(backUp(set()).errors, 0);
  restore.listFolder(set());
  // A folder without backup files keeps the first folder's items.
  QDir().mkpath(folder.file(QStringLiteral("empty")));
  restore.listFolder(folder.file(QStringLiteral("empty")));
  EXPECT_TRUE(dialogs->messages().last().startsWith(QStringLiteral("您选择的这个目录中没有待备份的文件\r\n")));
  ASSERT_EQ(restore.items().size(), 6);
  restore.items()[0].ticked = false;
  restore.invertTicks();
  restore.invertTicks();
  EXPECT_FALSE(restore.items()[0].ticked);
  EXPECT_TRUE(restore.items()[1].ticked);
  restore.untickAll();
  EXPECT_FALSE(restore.restore());
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("至少要选择一个待恢复的文件"));
}

// A real set holding a main file of a name the program does not know, after
// a known one: the dialog lists it as "墨衡主文件_" alone, ticked; restored
// with the others it counts as chosen and not successful, and chosen alone
// it copies nothing, refuses nothing and is counted the same.
TEST_F(RestoreTest, TheDialogListsAnUnknownMainFileAndCountsItAsChosenAndNotRestored) {
  ASSERT_EQ(backUp(set()).errors, 0);
  folder.write(QStringLiteral("backups/set/mhpy_old.ini.bak"), "[旧]\r\n");
  addRecords(5);
  const auto listed = [](const RestoreDialog& dialog) {
    QStringList out;
    for (int i = 0; i < dialog.backupFileList->count(); ++i) {
      const QListWidgetItem* item = dialog.backupFileList->item(i);
      out << item->text() + (item->checkState() == Qt::Checked ? QStringLiteral(" ✓") : QString());
    }
    return out;
  };
  const QStringList everyItemTicked{"已使用票据_01-P01 ✓",         "墨衡主文件_02.主文件2 ✓",   "墨衡主文件_03.辅助文件 ✓",
                                    "墨衡主文件_04.票据大类 ✓",    "墨衡主文件_05.数据源文件 ✓", "墨衡主文件_ ✓",
                                    "墨衡主文件_06.个人设置文件 ✓"};
  {
    RestoreDialog dialog;
    dialog.show();
    dialogs->paths.enqueue(set());
    QTest::mouseClick(dialog.chooseFolderButton, Qt::LeftButton);
    EXPECT_EQ(listed(dialog), everyItemTicked);
    QTest::mouseClick(dialog.restoreButton, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList{"软件恢复工作已经完成，结果如下：\r\n您选择7个，实际成功了6个。"});
    EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 20);
    EXPECT_FALSE(dialog.isVisible());
  }
  addRecords(5);
  const QMap<QString, QByteArray> before = liveFiles();
  dialogs->shown.clear();
  RestoreDialog dialog;
  dialog.show();
  dialogs->paths.enqueue(set());
  QTest::mouseClick(dialog.chooseFolderButton, Qt::LeftButton);
  QTest::mouseClick(dialog.untickAllButton, Qt::LeftButton);
  QListWidget* list = dialog.backupFileList;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(5)).center());
  QTest::keyClick(list, Qt::Key_Space);
  ASSERT_EQ(list->item(5)->checkState(), Qt::Checked);
  QTest::mouseClick(dialog.restoreButton, Qt::LeftButton);
  EXPECT_EQ(dialogs->messages(), QStringList{"软件恢复工作已经完成，结果如下：\r\n您选择1个，实际成功了0个。"});
  EXPECT_EQ(liveFiles(), before);
}

// The refusals of "恢复(&R)" are told over the dialog, which stays shown.
TEST_F(RestoreTest, TheDialogStaysShownWhileItsRefusalsAreTold) {
  ASSERT_EQ(backUp(set()).errors, 0);
  RestoreDialog dialog;
  dialog.show();
  QList<bool> shownDuring;
  dialogs->whileShown = [&](const mh::ScriptedDialogs::Shown&) { shownDuring << dialog.isVisible(); };
  QTest::mouseClick(dialog.restoreButton, Qt::LeftButton);
  dialogs->paths.enqueue(set());
  QTest::mouseClick(dialog.chooseFolderButton, Qt::LeftButton);
  QTest::mouseClick(dialog.untickAllButton, Qt::LeftButton);
  QTest::mouseClick(dialog.restoreButton, Qt::LeftButton);
  EXPECT_EQ(dialogs->messages(), QStringList({QStringLiteral("备份的文件位于哪个目录中，请先选择"),
                                              QStringLiteral("至少要选择一个待恢复的文件")}));
  EXPECT_EQ(shownDuring, QList<bool>({true, true}));
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(RestoreTest, AFileEditedAfterTheBackupIsRefusedEvenWithItsSizeUnchanged) {
  ASSERT_EQ(backUp(set()).errors, 0);
  // A sound database, one record changed to a text of the same length, and
  // a settings copy with one letter changed: sizes as in the list.
  const QString records = set() + QStringLiteral("/data_01-P01.dat.bak");
  const qint64 size = QFileInfo(records).size();
  {
    auto db = dao::Database::open(records);
    db->execute(QStringLiteral("UPDATE pj_rec SET [第1列]='记录X' WHERE [第1列]='记录7'"));
  }
  ASSERT_EQ(QFileInfo(records).size(), size);
  QByteArray sort = folder.read(QStringLiteral("backups/set/mhpy_billsort.ini.bak"));
  sort.replace("01=", "02=");
  folder.write(QStringLiteral("backups/set/mhpy_billsort.ini.bak"), sort);
  addRecords(20);
  const QByteArray liveSort = folder.read(QStringLiteral("billsort.ini"));

  RestoreController restore;
  restore.listFolder(set());
  ASSERT_TRUE(restore.restore());
  const QStringList shown = dialogs->messages();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("data_01-P01.dat.bak：该文件在备份后被改动或已损坏"))) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral("mhpy_billsort.ini.bak：该文件在备份后被改动或已损坏")));
  EXPECT_EQ(shown[1], QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择6个，实际成功了0个。"));
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 40);  // 20 + 20: no restore
  EXPECT_EQ(folder.read(QStringLiteral("billsort.ini")), liveSort);
  // Nothing staged is left beside the targets.
  EXPECT_TRUE(QDir(folder.file(QStringLiteral("data"))).entryList({QStringLiteral("*.mhrestore")}, QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("billsort.ini.mhrestore"))));
}

TEST_F(RestoreTest, AnOlderListWithoutDigestsIsStillReadWithANote) {
  ASSERT_EQ(backUp(set()).errors, 0);
  // The list as sets were written before digests: size, tab, name.
  QByteArray list = "[墨衡票印通备份清单]\n";
  for (const QString& name : QDir(set()).entryList({QStringLiteral("*.bak")}, QDir::Files, QDir::Name))
    list += QByteArray::number(QFileInfo(set() + QLatin1Char('/') + name).size()) + '\t' + name.toUtf8() + '\n';
  list += "[完成]\n";
  folder.write(QStringLiteral("backups/set/") + BackupManifest::fileName(), list);
  folder.write(QStringLiteral("billsort.ini"), "[票据种类]\r\n");
  // Without digests a database copy damaged in place is still caught by the
  // engine's check.
  QFile damaged(set() + QStringLiteral("/mhpy_data.dat.bak"));
  ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
  damaged.seek(100);
  damaged.write(QByteArray(1024, '\xff'));
  damaged.close();

  RestoreController restore;
  restore.listFolder(set());
  ASSERT_TRUE(restore.restore());
  QStringList shown = dialogs->messages();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("mhpy_data.dat.bak：数据文件已损坏"))) << shown[0].toStdString();
  EXPECT_EQ(shown[1], QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择6个，实际成功了0个。"));
  EXPECT_EQ(folder.read(QStringLiteral("billsort.ini")), QByteArray("[票据种类]\r\n"));

  // The others without the damaged one: restored, with the note.
  for (RestoreItem& item : restore.items()) item.ticked = !item.backupFile.endsWith(QStringLiteral("mhpy_data.dat.bak"));
  dialogs->shown.clear();
  ASSERT_TRUE(restore.restore());
  shown = dialogs->messages();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("无法确认"))) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral("mhpy_billsort.ini.bak")));
  EXPECT_EQ(shown[1], QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择5个，实际成功了5个。"));
  EXPECT_EQ(folder.read(QStringLiteral("billsort.ini")), QByteArray("[票据种类]\r\n01=支票\r\n"));
}

// Run only as the other process of the test below: restores the set named in
// MH_RESTORE_SET into the program folder MH_PROGRAM_FOLDER and is killed
// right after the first file was put in place.
TEST(RestoreKilled, DISABLED_RestoreStoppedAfterTheFirstFile) {
  paths::setProgramFolder(qEnvironmentVariable("MH_PROGRAM_FOLDER"));
  DialogScript script;
  RestoreController restore;
  restore.listFolder(qEnvironmentVariable("MH_RESTORE_SET"));
  restore.betweenPlacements = [] { ::raise(SIGKILL); };
  restore.restore();
}

TEST_F(RestoreTest, ARestoreKilledBetweenTwoFilesIsFinishedAndToldAtTheNextStart) {
  ASSERT_EQ(backUp(set()).errors, 0);
  addRecords(5);  // 25 records now
  folder.write(QStringLiteral("Set.ini"), "[公共参数]\r\n皮肤=别的\r\n");

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MH_PROGRAM_FOLDER"), folder.path());
  env.insert(QStringLiteral("MH_RESTORE_SET"), set());
  child.setProcessEnvironment(env);
  child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
              {QStringLiteral("--gtest_filter=RestoreKilled.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
  ASSERT_TRUE(child.waitForFinished(60000));
  ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

  // Killed after the first file (the record database, first in the list).
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 20);
  EXPECT_EQ(folder.read(QStringLiteral("Set.ini")), QByteArray("[公共参数]\r\n皮肤=别的\r\n"));
  ASSERT_TRUE(QFile::exists(RestoreJournal::markerPath()));

  const QString told = RestoreJournal::resumeInterrupted();
  EXPECT_TRUE(told.contains(QDir::toNativeSeparators(set()))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("中断"))) << told.toStdString();
  EXPECT_EQ(folder.read(QStringLiteral("Set.ini")), QByteArray("[公共参数]\r\n皮肤=默认皮肤\r\n"));
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 20);
  EXPECT_FALSE(QFile::exists(RestoreJournal::markerPath()));
  EXPECT_TRUE(QDir(folder.file(QStringLiteral("data"))).entryList({QStringLiteral("*.mhrestore"), QStringLiteral("*.mhtmp")}, QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Set.ini.mhrestore"))));
  // Told once.
  EXPECT_EQ(RestoreJournal::resumeInterrupted(), QString());
}

TEST_F(RestoreTest, ARestoreStoppedWhileCopyingLeavesTheLiveFilesAndIsToldAtTheNextStart) {
  ASSERT_EQ(backUp(set()).errors, 0);
  folder.write(QStringLiteral("Set.ini"), "[公共参数]\r\n皮肤=别的\r\n");
  // The program stopped after the first file was staged.
  RestoreJournal journal;
  QString reason;
  ASSERT_TRUE(journal.begin(set(), {QStringLiteral("Set.ini"), QStringLiteral("billsort.ini")}, &reason));
  QByteArray sha;
  ASSERT_TRUE(RestoreJournal::stage(set() + QStringLiteral("/mhpy_set.ini.bak"),
                                    RestoreJournal::stagedPath(folder.file(QStringLiteral("Set.ini"))),
                                    folder.file(QStringLiteral("Set.ini")), &sha, &reason));

  const QString told = RestoreJournal::resumeInterrupted();
  EXPECT_TRUE(told.contains(QDir::toNativeSeparators(set()))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("没有任何文件被替换")));
  EXPECT_EQ(folder.read(QStringLiteral("Set.ini")), QByteArray("[公共参数]\r\n皮肤=别的\r\n"));
  EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Set.ini.mhrestore"))));
  EXPECT_FALSE(QFile::exists(RestoreJournal::markerPath()));
}

// The digest read back while the copy is written is the one of the whole
// copy, whatever the size against the copier's and the reader's pieces; a
// copy that failed gives none.
TEST(RestoreStagedDigest, TheDigestFollowingTheCopyIsTheWholeCopys) {
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("source.bak"));
  const QString target = dir.filePath(QStringLiteral("live.dat"));
  for (const qint64 size : {qint64(0), qint64(1), qint64(1 << 20), qint64(8 << 20) + 1, qint64(17 << 20) + 4093}) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) >> 5);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), size);
    file.close();
    const QString staged = RestoreJournal::stagedPath(target);
    FollowingDigest digest(staged);
    QString reason;
    const bool whole = RestoreJournal::stage(source, staged, target, nullptr, &reason,
                                             [&digest](qint64 copied) { digest.copied(copied); });
    digest.copyEnded(whole);
    ASSERT_TRUE(whole) << reason.toStdString();
    EXPECT_EQ(digest.digest(&reason), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) << size;
    QFile::remove(staged);
  }
  // Only a regular file is copied: a link is not followed, and a pipe is
  // not waited on.
  const QString staged = RestoreJournal::stagedPath(target);
  ASSERT_TRUE(QFile::link(source, dir.filePath(QStringLiteral("link.bak"))));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.bak"))).constData(), 0600), 0);
  for (const char* name : {"link.bak", "pipe.bak"}) {
    QString why;
    EXPECT_FALSE(RestoreJournal::stage(dir.filePath(QString::fromLatin1(name)), staged, target, nullptr, &why)) << name;
    EXPECT_TRUE(why.contains(QStringLiteral("链接")) || why.contains(QStringLiteral("不是普通文件"))) << why.toStdString();
    EXPECT_FALSE(QFile::exists(staged)) << name;
  }

  FollowingDigest digest(dir.filePath(QStringLiteral("never.mhrestore")));
  QString reason;
  EXPECT_FALSE(RestoreJournal::stage(dir.filePath(QStringLiteral("missing.bak")), RestoreJournal::stagedPath(target),
                                     target, nullptr, &reason, [&digest](qint64 copied) { digest.copied(copied); }));
  digest.copyEnded(false);
  EXPECT_TRUE(digest.digest(&reason).isEmpty());
}
