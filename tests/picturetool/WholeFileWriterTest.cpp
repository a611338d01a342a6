// An output killed while it is written: a child process writing it is killed with SIGKILL halfway, and the folder
// then holds the user's files only, at once or after the next run's clean-up; a user's file that merely looks like
// a leftover is never removed.
#include "WholeFileWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "TempFolder.h"

using mh::snapscale::WholeFileWriter;

namespace {

// The user's cache folder moved into a test folder for the life of the test.
class CacheFolder {
 public:
  explicit CacheFolder(const QString& path) : saved_(qgetenv("XDG_CACHE_HOME")) { qputenv("XDG_CACHE_HOME", path.toLocal8Bit()); }
  ~CacheFolder() { qputenv("XDG_CACHE_HOME", saved_); }

 private:
  QByteArray saved_;
};

QStringList allIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Starts a child that opens the output, writes half of it and waits; once
// the half is written it is killed with SIGKILL. Returns the way it took.
WholeFileWriter::Way killHalfway(const QString& path, bool allowUnnamed) {
  int ready[2];
  if (::pipe(ready) != 0) return WholeFileWriter::Way::Unnamed;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    WholeFileWriter writer(path, allowUnnamed);
    char way = 'F';
    if (writer.open() == 0 && writer.write(QByteArray(300000, 'x')) == 0)
      way = writer.way() == WholeFileWriter::Way::Unnamed ? 'U' : 'N';
    (void)!::write(ready[1], &way, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char way = 'F';
  (void)!::read(ready[0], &way, 1);
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_NE(way, 'F') << "the child could not write";
  return way == 'N' ? WholeFileWriter::Way::Named : WholeFileWriter::Way::Unnamed;
}

}  // namespace

TEST(WholeFileWriter, AKilledWriteLeavesNothingWhereUnnamedFilesWork) {
  TempFolder dir;
  CacheFolder cache(dir.file("cache"));
  dir.write("照片/p.jpg", "the user's picture");
  const int probe = ::open(QFile::encodeName(dir.file("照片")).constData(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "this file system makes no unnamed files";
  ::close(probe);
  ASSERT_EQ(killHalfway(dir.file("照片/p(80x54).JPG"), true), WholeFileWriter::Way::Unnamed);
  EXPECT_EQ(allIn(dir.file("照片")), QStringList{"p.jpg"});
  EXPECT_FALSE(QFileInfo::exists(WholeFileWriter::recordFolder()));
}

TEST(WholeFileWriter, TheNextRunRemovesTheNamedFileOfAKilledWriteAndNothingElse) {
  TempFolder dir;
  CacheFolder cache(dir.file("cache"));
  const QString folder = dir.file("照片");
  dir.write("照片/p.jpg", "the user's picture");
  // Files of the user named as a leftover would be, one of them even listed
  // in a record whose writer is gone (a record of another file, later
  // replaced by the user's under the same name).
  dir.write("照片/.p(80x54).JPG.0123456789abcdef.part", "the user's own");
  dir.write("照片/.p(80x54).JPG.fedcba9876543210.part", "the user's, put where a leftover was");
  dir.write("cache/snapscale/unfinished/fedcba9876543210.rec",
            "1 1\n" + QFile::encodeName(folder + "/.p(80x54).JPG.fedcba9876543210.part"));

  ASSERT_EQ(killHalfway(dir.file("照片/p(80x54).JPG"), false), WholeFileWriter::Way::Named);
  // The killed write's state: its hidden file, and the record proving it.
  const QStringList afterKill = allIn(folder);
  ASSERT_EQ(afterKill.size(), 4) << afterKill.join(", ").toStdString();
  QStringList leftovers = afterKill.filter(QRegularExpression("^\\.p\\(80x54\\)\\.JPG\\.[0-9a-f]{16}\\.part$"));
  leftovers.removeAll(".p(80x54).JPG.0123456789abcdef.part");
  leftovers.removeAll(".p(80x54).JPG.fedcba9876543210.part");
  ASSERT_EQ(leftovers.size(), 1);
  EXPECT_EQ(QFileInfo(folder + "/" + leftovers[0]).size(), 300000);

  // A writer still at work meanwhile keeps its file.
  WholeFileWriter running(dir.file("照片/q.JPG"), false);
  ASSERT_EQ(running.open(), 0);
  ASSERT_EQ(running.way(), WholeFileWriter::Way::Named);

  WholeFileWriter::removeLeftovers();
  QStringList expected{".p(80x54).JPG.0123456789abcdef.part", ".p(80x54).JPG.fedcba9876543210.part", "p.jpg"};
  QStringList now = allIn(folder);
  EXPECT_EQ(now.filter(QRegularExpression("^\\.q\\.JPG\\.")).size(), 1);
  now.removeIf([](const QString& name) { return name.startsWith(".q.JPG."); });
  EXPECT_EQ(now, expected);
  EXPECT_EQ(dir.read("照片/.p(80x54).JPG.fedcba9876543210.part"), "the user's, put where a leftover was");
  EXPECT_EQ(allIn(WholeFileWriter::recordFolder()).size(), 1);  // the running writer's

  ASSERT_EQ(running.write("picture"), 0);
  ASSERT_EQ(running.commit(), 0);
  EXPECT_EQ(dir.read("照片/q.JPG"), "picture");
  EXPECT_EQ(allIn(folder), expected + QStringList{"q.JPG"});
  EXPECT_TRUE(allIn(WholeFileWriter::recordFolder()).isEmpty());
}

TEST(WholeFileWriter, BothWaysReplaceTheFileInPlaceWhole) {
  TempFolder dir;
  CacheFolder cache(dir.file("cache"));
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    dir.write("out.png", "an older output");
    WholeFileWriter writer(dir.file("out.png"), unnamed);
    ASSERT_EQ(writer.open(), 0);
    ASSERT_EQ(writer.write("new bytes"), 0);
    EXPECT_EQ(dir.read("out.png"), "an older output");  // nothing seen until the end
    ASSERT_EQ(writer.commit(), 0);
    EXPECT_EQ(dir.read("out.png"), "new bytes");
    EXPECT_EQ(allIn(dir.path()), QStringList{"out.png"});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.file("out.png")).constData(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
  }
}
