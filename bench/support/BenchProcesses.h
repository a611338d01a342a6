#pragma once
// What the file benchmarks share: child processes timed with their own peak
// memory and CPU time, the copy peer's fsync of every copied file and folder,
// the machine's load while the figures were taken, and the ratios of the
// rounds.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "RoundRatios.h"

extern char** environ;

namespace bench {

struct ChildRun {
  double seconds = -1;  // -1 = it could not be started
  int exitCode = -1;
  long peakKb = 0;          // the child's own peak resident memory
  double cpuSeconds = 0;    // user + system time of the child and its threads
};

inline double CpuSecondsOf(const struct rusage& usage) {
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// User + system time of the calling thread so far (what the benchmark itself
// spends on a side, such as the peer's fsync calls).
inline double ThreadCpuSeconds() {
  struct rusage usage {};
  ::getrusage(RUSAGE_THREAD, &usage);
  return CpuSecondsOf(usage);
}

// Starts program with arguments, its standard output sent to /dev/null
// when quiet; 0 when it could not be started.
inline pid_t StartChild(const QString& program, const QStringList& arguments, bool quiet = false) {
  std::vector<QByteArray> bytes{QFile::encodeName(program)};
  for (const QString& a : arguments) bytes.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (quiet) ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : 0;
}

// Waits for a child StartChild started; seconds is left to the caller.
inline ChildRun WaitChild(pid_t pid) {
  ChildRun run;
  int status = 0;
  struct rusage usage {};
  if (pid <= 0 || ::wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = 0;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKb = usage.ru_maxrss;
  run.cpuSeconds = CpuSecondsOf(usage);
  return run;
}

// Runs program with arguments and waits for it.
inline ChildRun RunChild(const QString& program, const QStringList& arguments) {
  QElapsedTimer timer;
  timer.start();
  ChildRun run = WaitChild(StartChild(program, arguments));
  if (run.seconds >= 0) run.seconds = timer.nsecsElapsed() / 1e9;
  return run;
}

// fsync of every file and folder under root, root included: what a careful
// user's copy does so that exactly what it copied is on the disk (sync(2)
// would also wait for every other program's writes). False when one failed.
inline bool SyncTree(const QString& root) {
  QStringList paths{root};
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) paths << it.next();
  bool ok = true;
  for (const QString& path : paths) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ok = fd >= 0 && ::fsync(fd) == 0 && ok;
    if (fd >= 0) ::close(fd);
  }
  return ok;
}

// The peer of a file copy: `/bin/cp -r from to` (by that path only), then
// SyncTree(to). Its time, cp's peak memory, and the CPU time of cp and of
// the fsync calls.
inline ChildRun CopyAndSyncTree(const QString& from, const QString& to) {
  QElapsedTimer timer;
  timer.start();
  ChildRun run = RunChild(QStringLiteral("/bin/cp"), {QStringLiteral("-r"), from, to});
  if (run.seconds < 0) return run;
  const double syncStart = ThreadCpuSeconds();
  if (!SyncTree(to)) run.exitCode = -1;
  run.cpuSeconds += ThreadCpuSeconds() - syncStart;
  run.seconds = timer.nsecsElapsed() / 1e9;
  return run;
}

// The load average over the last minute, as /proc/loadavg has it.
inline QString LoadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The rounds of a side against its peer, both run as children.
class ChildRoundRatios {
 public:
  // False when either run failed; such a round is not counted.
  bool add(const ChildRun& side, const ChildRun& peer) {
    if (side.seconds <= 0 || peer.seconds <= 0 || side.exitCode != 0 || peer.exitCode != 0) {
      failed_ = true;
      return false;
    }
    ratios_.add(side.seconds, peer.seconds, side.cpuSeconds, peer.cpuSeconds);
    return true;
  }
  bool failed() const { return failed_ || ratios_.rounds() == 0; }
  const RoundRatios& ratios() const { return ratios_; }

 private:
  bool failed_ = false;
  RoundRatios ratios_;
};

}  // namespace bench
