// The list of a backup set's files: a copy is restored only when its size
// and SHA-256 are the ones the list holds. The digests below are worked out
// by sha256sum, not by the code under test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TempFolder.h"
#include "common/BackupManifest.h"

using namespace mh;

namespace {

// sha256sum of "abc" and of "abd".
const QByteArray kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const QByteArray kAbd = "a52d159f262b2c6ddb724a61840befc36eb30c88877a4030b65cbe86298449c9";

}  // namespace

TEST(BackupManifest, ACopyIsRestoredOnlyWithTheSizeAndDigestTheListHolds) {
  TempFolder dir;
  const QString set = dir.path() + u'/';
  dir.write("data_01-A.dat.bak", "abc");
  BackupManifest written;
  ASSERT_TRUE(written.add(set, QStringLiteral("data_01-A.dat.bak")));  // digest read from the file
  ASSERT_TRUE(written.write(set));
  const BackupManifest list = BackupManifest::read(set);
  ASSERT_TRUE(list.complete());
  EXPECT_TRUE(list.hasDigest(QStringLiteral("data_01-A.dat.bak")));

  const QString changed = QStringLiteral("该文件在备份后被改动或已损坏");
  struct Case {
    qint64 size;
    QByteArray sha256;
    QString refusal;
  } cases[] = {
      {3, kAbc, QString()},
      {3, kAbd, changed},  // the same size, another content
      {4, kAbc, changed},
      {3, QByteArray(), changed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(list.refusal(QStringLiteral("data_01-A.dat.bak"), c.size, c.sha256), c.refusal) << c.sha256.constData();
  EXPECT_EQ(list.refusal(QStringLiteral("other.bak"), 3, kAbc), QStringLiteral("该文件没有完整备份"));
}

TEST(BackupManifest, TheListWritesTheDigestItWasGivenAndOlderListsCheckTheSizeOnly) {
  TempFolder dir;
  const QString set = dir.path() + u'/';
  dir.write("a.bak", "abc");
  BackupManifest written;
  ASSERT_TRUE(written.add(set, QStringLiteral("a.bak"), kAbc));
  ASSERT_TRUE(written.write(set));
  QFile file(set + BackupManifest::fileName());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("3\t" + kAbc + "\ta.bak\n"));

  // A list of an older set: size and name only.
  dir.write(BackupManifest::fileName(), QStringLiteral("[墨衡票印通备份清单]\n3\ta.bak\n[完成]\n").toUtf8());
  const BackupManifest older = BackupManifest::read(set);
  ASSERT_TRUE(older.complete());
  EXPECT_FALSE(older.hasDigest(QStringLiteral("a.bak")));
  EXPECT_EQ(older.refusal(QStringLiteral("a.bak"), 3, kAbd), QString());
  EXPECT_EQ(older.refusal(QStringLiteral("a.bak"), 4, kAbc), QStringLiteral("该文件在备份后被改动或已损坏"));
}

// A list is read only within its bounds (1 MB, 10,000 lines, 4,096 bytes a
// line), only as a regular file of the set's folder, and names files of that
// folder only; anything else is damaged, proves nothing and restores
// nothing. A list without its end was cut short: every file is refused with
// the set's own message.
TEST(BackupManifest, AListPastItsBoundsOrOutsideItsFolderOrCutShortRestoresNothing) {
  const QByteArray head = "[墨衡票印通备份清单]\n";
  const QByteArray entry = "3\t" + kAbc + "\ta.bak\n";
  const QByteArray end = "[完成]\n";
  QByteArray lines9998;  // with head, entry and end: 10,001 lines
  for (int i = 0; i < 9998; ++i) lines9998 += "1\tp" + QByteArray::number(i) + ".bak\n";
  const QByteArray name4094(4094, 'n');  // "1\t" + name: a line of 4,096 bytes
  const QByteArray padding(1 << 20, 'x');
  const struct {
    const char* what;
    QByteArray list;
    bool complete;
    const char* damage;  // the damage text's end, after the list's path
  } cases[] = {
      {"whole", head + entry + end, true, ""},
      {"cut short", head + entry, false, ""},
      {"no header", entry + end, false, ""},
      {"more than 1 MB", head + entry + "1\t" + padding + '\n' + end, false, "”超过1048576字节"},
      {"10,001 lines", head + entry + lines9998 + end, false, "”超过10000行"},
      {"10,000 lines", head + entry + lines9998.mid(lines9998.indexOf('\n') + 1) + end, true, ""},
      {"a line of 4,097 bytes", head + entry + "1\t" + name4094 + "n\n" + end, false, "”第3行超过4096字节"},
      {"a line of 4,096 bytes", head + entry + "1\t" + name4094 + '\n' + end, true, ""},
      {"a name in another folder", head + entry + "1\t../a.bak\n" + end, false, "”第3行的“../a.bak”不是备份目录中的文件名"},
      {"a name in a sub-folder", head + entry + "1\tsub/a.bak\n" + end, false,
       "”第3行的“sub/a.bak”不是备份目录中的文件名"},
      {"a name out of reach", head + "未备份\t..\n" + end, false, "”第2行的“..”不是备份目录中的文件名"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const QString set = dir.path() + u'/';
    dir.write("a.bak", "abc");
    dir.write(BackupManifest::fileName(), c.list);
    const BackupManifest list = BackupManifest::read(set);
    EXPECT_EQ(list.complete(), c.complete);
    const QString damage = QString::fromUtf8(c.damage);
    EXPECT_EQ(list.damage(), damage.isEmpty() ? QString()
                                              : QStringLiteral("备份清单“") +
                                                    QDir::toNativeSeparators(set + BackupManifest::fileName()) + damage);
    EXPECT_EQ(list.refusal(QStringLiteral("a.bak"), 3, kAbc),
              c.complete ? QString() : QStringLiteral("备份没有完成，该备份集不完整"));
  }
}

TEST(BackupManifest, LinksInTheSetAreNotFollowed) {
  TempFolder outside;
  outside.write("a.bak", "abc");
  TempFolder dir;
  const QString set = dir.path() + u'/';
  dir.write("a.bak", "abc");
  BackupManifest written;
  ASSERT_TRUE(written.add(set, QStringLiteral("a.bak")));
  ASSERT_TRUE(written.write(set));
  ASSERT_TRUE(BackupManifest::read(set).complete());
  EXPECT_EQ(BackupManifest::read(set).missingFrom(set), QStringList());

  // The file a link to a copy elsewhere: missing from the set.
  ASSERT_TRUE(QFile::remove(set + QStringLiteral("a.bak")));
  ASSERT_TRUE(QFile::link(outside.file(QStringLiteral("a.bak")), set + QStringLiteral("a.bak")));
  EXPECT_EQ(BackupManifest::read(set).missingFrom(set), QStringList{"a.bak"});

  // The list a link to a whole list elsewhere, or a folder: damaged.
  const QString listPath = set + BackupManifest::fileName();
  ASSERT_TRUE(QFile::rename(listPath, outside.file(BackupManifest::fileName())));
  ASSERT_TRUE(QFile::link(outside.file(BackupManifest::fileName()), listPath));
  BackupManifest linked = BackupManifest::read(set);
  EXPECT_FALSE(linked.complete());
  EXPECT_EQ(linked.damage(), QStringLiteral("备份清单“%1”是一个链接，不是备份目录中的文件").arg(listPath));
  EXPECT_EQ(linked.refusal(QStringLiteral("a.bak"), 3, kAbc), QStringLiteral("备份没有完成，该备份集不完整"));
  ASSERT_TRUE(QFile::remove(listPath));
  ASSERT_TRUE(QDir().mkdir(listPath));
  EXPECT_FALSE(BackupManifest::read(set).complete());
  EXPECT_EQ(BackupManifest::read(set).damage(), QStringLiteral("备份清单“%1”不是普通文件").arg(listPath));
}

// A list the bounds would refuse is never written: the backup reports it
// instead of leaving a set its restore refuses.
TEST(BackupManifest, AListPastItsBoundsIsNotWritten) {
  TempFolder dir;
  const QString set = dir.path() + u'/';
  BackupManifest tooMany;
  for (int i = 0; i < 10000; ++i) tooMany.addNotBackedUp(QStringLiteral("p%1.bak").arg(i));
  EXPECT_FALSE(tooMany.write(set));
  BackupManifest longName;
  longName.addNotBackedUp(QString(4096, u'n'));
  EXPECT_FALSE(longName.write(set));
  EXPECT_FALSE(QFile::exists(set + BackupManifest::fileName()));
}
