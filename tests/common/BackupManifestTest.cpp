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
