// Restoring chosen files of a backup set.
#include <QDir>

#include "BackupFixture.h"
#include "admin/BackupManifest.h"
#include "admin/RestoreController.h"

using namespace mh;
using namespace mh::admin;

class RestoreTest : public admintest::BackupFixture {
 protected:
  QString set() { return backups() + QStringLiteral("set"); }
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
      {"other.dat.bak", "", ""},
      {"data_.dat.bak", "", ""},
  };
  for (const auto& c : cases) {
    const QString label = RestoreController::LabelFor(QString::fromUtf8(c.file));
    EXPECT_EQ(label, QString::fromUtf8(c.label)) << c.file;
    if (!label.isEmpty()) {
      EXPECT_EQ(RestoreController::TargetFor(label), QString::fromUtf8(c.target)) << c.file;
    }
  }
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
  QStringList reloaded;
  restore.afterRestore = [&](const QStringList& restored) { reloaded = restored; };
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
  EXPECT_TRUE(reloaded.contains(QStringLiteral("data/data_01-P01.dat")));
  EXPECT_TRUE(QDir(folder.file(QStringLiteral("data"))).entryList({QStringLiteral("*.mhtmp")}, QDir::Files).isEmpty());
}

TEST_F(RestoreTest, DamagedOrChangedFilesAreRefusedOneByOne) {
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
  EXPECT_EQ(restore.items().size(), 7);
  ASSERT_TRUE(restore.restore());
  const QStringList shown = dialogs->messages();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("data_01-P01.dat.bak：数据文件已损坏")));
  EXPECT_TRUE(shown[0].contains(QStringLiteral("mhpy_set.ini.bak：")));
  EXPECT_EQ(shown[1], QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择7个，实际成功了4个。"));
  EXPECT_EQ(folder.read(QStringLiteral("Set.ini")), liveSet);
  EXPECT_EQ(recordCount(folder.file(QStringLiteral("data/data_01-P01.dat"))), 20);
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
