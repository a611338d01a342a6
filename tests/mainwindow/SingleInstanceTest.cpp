// One running copy per program folder: a second start is refused and told who holds it, a dead copy leaves no
// lock, and another user's folder is refused with a word.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "SingleInstance.h"

using namespace mh;

// Run only as the other process of the test below (started with
// --gtest_also_run_disabled_tests): holds the program folder named in
// MH_LOCK_FOLDER until it is killed.
TEST(SingleInstanceHolder, DISABLED_HoldsTheFolderUntilKilled) {
  SingleInstance lock(qEnvironmentVariable("MH_LOCK_FOLDER"));
  std::printf(lock.tryAcquire() ? "held\n" : "refused\n");
  std::fflush(stdout);
  for (;;) ::pause();
}

// Run only as the other user of the test below: tries the program folder
// named in MH_LOCK_FOLDER and says what a start there would.
TEST(SingleInstanceOtherUser, DISABLED_TriesTheFolder) {
  SingleInstance lock(qEnvironmentVariable("MH_LOCK_FOLDER"));
  const bool held = lock.tryAcquire();
  std::printf("%s\n%s\n",
              held                       ? "held"
              : lock.heldInThisSession() ? "silent"
                                         : "told",
              held ? "" : lock.refusalMessage().toUtf8().constData());
  std::fflush(stdout);
}

// Another user's program folder, whose data/ this user cannot read: the
// start is refused with a word, not taken on a lock of the user's own.
TEST(SingleInstance, AFolderOfAnotherUserIsRefusedWithAWord) {
  QTemporaryDir program;
  const QString data = QDir(program.path()).filePath(QStringLiteral("data"));
  ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("data")));
  ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QFile::setPermissions(program.path(), QFile::permissions(program.path()) | QFile::ExeOther | QFile::ReadOther);

  QByteArray said;
  if (::geteuid() == 0) {
    // Root reads every folder: the try runs as nobody.
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) GTEST_SKIP() << "setpriv is needed to try as another user";
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MH_LOCK_FOLDER"), program.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir::tempPath());
    other.setProcessEnvironment(env);
    other.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                          QStringLiteral("--clear-groups"), QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                          QStringLiteral("--gtest_filter=SingleInstanceOtherUser.*"),
                          QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(other.waitForFinished(20000));
    said = other.readAllStandardOutput();
    if (!said.contains("told\n") && !said.contains("held\n") && !said.contains("silent\n"))
      GTEST_SKIP() << "the test program cannot run as nobody: " << said.constData()
                   << other.readAllStandardError().constData();
    const QString message = QString::fromUtf8(said);
    EXPECT_TRUE(said.contains("told\n")) << said.constData();
    EXPECT_TRUE(message.contains(QStringLiteral("属于用户“root”"))) << said.constData();
    EXPECT_TRUE(message.contains(program.path())) << said.constData();
  } else {
    ASSERT_TRUE(QFile::setPermissions(data, QFileDevice::Permissions()));
    SingleInstance second(program.path());
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.heldInThisSession());
    EXPECT_TRUE(
        second.refusalMessage().startsWith(QStringLiteral("程序目录“") + program.path() + QStringLiteral("”属于用户")));
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The owner himself takes the folder as ever.
  if (::geteuid() == 0) {
    SingleInstance own(program.path());
    EXPECT_TRUE(own.tryAcquire());
  }
}

TEST(SingleInstance, OneCopyPerProgramFolderWhoeverStartsIt) {
  QTemporaryDir program;
  QTemporaryDir otherSession;
  ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("data")));

  // The first copy runs in another session: its own runtime folder.
  QProcess first;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherSession.path());
  env.insert(QStringLiteral("MH_LOCK_FOLDER"), program.path());
  first.setProcessEnvironment(env);
  first.start(
      QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
      {QStringLiteral("--gtest_filter=SingleInstanceHolder.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
  ASSERT_TRUE(first.waitForStarted());
  QByteArray said;
  while (!said.contains("held") && !said.contains("refused") && first.waitForReadyRead(20000))
    said += first.readAllStandardOutput();
  ASSERT_TRUE(said.contains("held")) << said.constData();

  SingleInstance second(program.path());
  EXPECT_FALSE(second.tryAcquire());
  EXPECT_EQ(second.holder().pid, first.processId());
  EXPECT_FALSE(second.heldInThisSession());
  const QString message = second.refusalMessage();
  EXPECT_TRUE(message.contains(QString::number(first.processId()))) << message.toStdString();
  EXPECT_TRUE(message.contains(second.holder().user)) << message.toStdString();
  EXPECT_FALSE(second.holder().user.isEmpty());

  // Another program folder is not affected.
  QTemporaryDir elsewhere;
  ASSERT_TRUE(QDir(elsewhere.path()).mkdir(QStringLiteral("data")));
  SingleInstance third(elsewhere.path());
  EXPECT_TRUE(third.tryAcquire());

  // A copy that dies leaves no lock behind: the next start takes the folder.
  first.kill();
  ASSERT_TRUE(first.waitForFinished());
  EXPECT_TRUE(second.tryAcquire());
  EXPECT_EQ(second.holder().pid, ::getpid());
  SingleInstance fourth(program.path());
  EXPECT_FALSE(fourth.tryAcquire());
  EXPECT_TRUE(fourth.heldInThisSession());  // this user's own copy: ended silently
}
