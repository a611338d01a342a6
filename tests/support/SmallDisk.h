#pragma once
// A file system that fills up, for the tests of a full disk: a small tmpfs
// mounted in a mount namespace of the test's own, which only a privileged
// user may make. The test that writes onto it is a disabled one, run again by
// RunAloneInAMountNamespace in a child of the test program started through
// unshare, so that the mount is seen by no other process.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace mhtest {

// Runs the disabled test testName ("Suite.DISABLED_Name") of this program in
// a mount namespace of its own and expects it to pass; skipped where no
// namespace can be made.
inline void RunAloneInAMountNamespace(const QString& testName) {
  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  if (unshare.isEmpty() || ::geteuid() != 0) GTEST_SKIP() << "needs root and unshare to mount a small file system";
  QProcess child;
  child.start(unshare, {QStringLiteral("--mount"), QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                        QStringLiteral("--gtest_filter=") + testName, QStringLiteral("--gtest_also_run_disabled_tests")});
  ASSERT_TRUE(child.waitForFinished(120000));
  const QByteArray said = child.readAllStandardOutput() + child.readAllStandardError();
  EXPECT_EQ(child.exitCode(), 0) << said.constData();
  EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.constData();
}

// A tmpfs of the given size mounted on folder (made if missing) while the
// object lives; taken down again before the scratch folder is removed.
class SmallDisk {
 public:
  SmallDisk(const QString& folder, const char* size) : at_(QFile::encodeName(folder)) {
    QDir().mkpath(folder);
    mounted_ = ::mount("tmpfs", at_.constData(), "tmpfs", 0, (QByteArray("size=") + size).constData()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(at_.constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  QByteArray at_;
  bool mounted_ = false;
};

}  // namespace mhtest
