// INI files: the kept parse sees every change of the file, an unchanged line is not written again, and an
// absurdly large file is neither read nor overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/IniFile.h"
#include "platform/ScriptedDialogs.h"

using namespace mh;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

}  // namespace

// The parsed file is kept between reads: every way the file can change
// afterwards must still be seen by the next read.
TEST(IniFileCache, EveryChangeOfTheFileIsSeen) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Set.ini"));
  writeBytes(path, "[a]\r\nk=one\r\n");
  EXPECT_EQ(IniFile::read(path, QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("one"));

  // Our own write.
  ASSERT_TRUE(IniFile::write(path, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("two")));
  EXPECT_EQ(IniFile::read(path, QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("two"));

  // Another program replacing the file (a new file under the same name).
  const QString other = dir.filePath(QStringLiteral("other.ini"));
  writeBytes(other, "[a]\r\nk=six\r\n");
  ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
  EXPECT_EQ(IniFile::read(path, QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("six"));

  // Edited in place to another length.
  writeBytes(path, "[a]\r\nk=seventy\r\n");
  EXPECT_EQ(IniFile::read(path, QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("seventy"));
  EXPECT_EQ(IniFile::sections(path), QStringList{QStringLiteral("a")});

  // Deleted.
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(IniFile::read(path, QStringLiteral("a"), QStringLiteral("k")), QString());
}

// Writing back the line a file already holds leaves the file as it is (the
// same file, not a rewritten copy); any other spelling is written.
TEST(IniFileWrite, TheLineAlreadyStoredIsNotWrittenAgain) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Set.ini"));
  const QByteArray stored = "; kept\r\n[a]\r\nk=1\r\nK2 = 2\r\n";
  writeBytes(path, stored);
  auto inode = [&] {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  const ino_t before = inode();
  ASSERT_TRUE(IniFile::write(path, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("1")));
  EXPECT_EQ(inode(), before);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), stored);
  f.close();

  ASSERT_TRUE(IniFile::write(path, QStringLiteral("a"), QStringLiteral("K2"), QStringLiteral("2")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("; kept\r\n[a]\r\nk=1\r\nK2=2\r\n"));
  f.close();
  ASSERT_TRUE(IniFile::write(path, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2")));
  EXPECT_EQ(IniFile::read(path, QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("2"));
}

TEST(IniFileCache, AnAbsurdlyLargeFileIsNotReadAndNeverOverwritten) {
  DialogScript script;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Set.ini"));
  QByteArray bytes = "[a]\r\nk=v\r\n";
  bytes += QByteArray(IniFile::kMaxFileBytes, ';');
  writeBytes(path, bytes);

  EXPECT_EQ(IniFile::read(path, QStringLiteral("a"), QStringLiteral("k")), QString());
  EXPECT_EQ(IniFile::read(path, QStringLiteral("a"), QStringLiteral("k")), QString());
  EXPECT_TRUE(IniFile::entries(path, QStringLiteral("a")).isEmpty());
  // Told once for the file, not at every key.
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_TRUE(script->shown[0].text.contains(QStringLiteral("没有读取"))) << script->shown[0].text.toStdString();
  EXPECT_EQ(script->shown[0].icon, Dialogs::Icon::Warning);

  // A write would keep one key of it: the file stays as it is.
  EXPECT_FALSE(IniFile::write(path, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("w")));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.size(), bytes.size());

  // A file at the limit is still read.
  writeBytes(path, "[a]\r\nk=v\r\n" + QByteArray(IniFile::kMaxFileBytes - 10, ';'));
  EXPECT_EQ(IniFile::read(path, QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("v"));
}
