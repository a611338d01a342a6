#pragma once
// What the file benchmarks share: one child process timed with its own peak
// memory, the copy peer's fsync of every copied file and folder, and the
// machine's load while the figures were taken.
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

extern char** environ;

namespace bench {

struct ChildRun {
  double seconds = -1;  // -1 = it could not be started
  int exitCode = -1;
  long peakKb = 0;  // the child's own peak resident memory
};

// Runs program with arguments and waits for it.
inline ChildRun RunChild(const QString& program, const QStringList& arguments) {
  std::vector<QByteArray> bytes{QFile::encodeName(program)};
  for (const QString& a : arguments) bytes.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);
  ChildRun run;
  QElapsedTimer timer;
  timer.start();
  pid_t pid = 0;
  if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = timer.nsecsElapsed() / 1e9;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKb = usage.ru_maxrss;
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
// SyncTree(to). Its time, and cp's peak memory.
inline ChildRun CopyAndSyncTree(const QString& from, const QString& to) {
  QElapsedTimer timer;
  timer.start();
  ChildRun run = RunChild(QStringLiteral("/bin/cp"), {QStringLiteral("-r"), from, to});
  if (run.seconds < 0) return run;
  if (!SyncTree(to)) run.exitCode = -1;
  run.seconds = timer.nsecsElapsed() / 1e9;
  return run;
}

// The load average over the last minute, as /proc/loadavg has it.
inline QString LoadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace bench
