#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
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
