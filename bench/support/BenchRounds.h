#pragma once
// How the benchmarks time and weigh their two sides: rounds alternated side
// by side, the median of each side (the best would only show how quiet the
// machine was once), the load average the figures were taken under, and
// commands run as children with their wall time and their own peak memory.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "RoundRatios.h"

namespace bench {

struct Medians {
  double first = 0, second = 0;
  double ratio() const { return first > 0 ? second / first : 0; }
};

// Times two in-process sides in `rounds` rounds, the order swapped every
// round so that neither side always runs right after the other; the median
// of each side in milliseconds.
template <typename First, typename Second>
Medians AlternatedMedians(int rounds, First&& first, Second&& second) {
  std::vector<double> a, b;
  const auto time = [](auto& side) {
    const auto start = std::chrono::steady_clock::now();
    side();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      a.push_back(time(first));
      b.push_back(time(second));
    } else {
      b.push_back(time(second));
      a.push_back(time(first));
    }
  }
  return {Median(a), Median(b)};
}

// "load average 1.02 0.88 0.61 (8 cores)": printed with the figures, since a
// busy machine moves them.
inline QByteArray LoadAverageText() {
  QFile file(QStringLiteral("/proc/loadavg"));
  QByteArray load = "?";
  if (file.open(QIODevice::ReadOnly)) load = file.readAll().split(' ').mid(0, 3).join(' ');
  return "load average " + load + " (" + QByteArray::number(sysconf(_SC_NPROCESSORS_ONLN)) + " cores)";
}

inline void PrintLoadAverage(const char* when) { std::printf("%s: %s\n", when, LoadAverageText().constData()); }

// This process's own peak resident memory in kB (VmHWM). Unlike the rusage
// figure it belongs to this program's image alone: a child started with
// vfork (as QProcess and posix_spawn do) is otherwise charged with the
// parent's peak at its exec.
inline long OwnPeakKb() {
  QFile file(QStringLiteral("/proc/self/status"));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

struct ChildRun {
  double ms = -1;     // wall time from start to exit, -1 when it failed
  double cpuMs = 0;   // user + system time of the child and its threads
  long peakKb = 0;    // the child's own peak resident memory (VmHWM at its exit)
  QByteArray output;
  bool ok() const { return ms >= 0; }
};

// Starts argv as a child that stops at its exec for the tracer, its output to
// fd out. Kept apart so that no caller's variable lives across the vfork.
[[gnu::noinline]] inline pid_t SpawnTraced(char** argv, int out) {
  const pid_t pid = ::vfork();
  if (pid == 0) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::dup2(out, STDOUT_FILENO);
    ::execvp(argv[0], argv);
    ::_exit(127);
  }
  return pid;
}

// Runs program with args (searched on PATH), its standard output kept when
// keepOutput and sent to /dev/null otherwise. The child is stopped for an
// instant as it exits, its memory still mapped, to read its own peak; that
// stop costs microseconds and nothing while it runs.
inline ChildRun RunChild(const QString& program, const QStringList& args, bool keepOutput = false) {
  std::vector<std::string> words{QFile::encodeName(program).toStdString()};
  for (const QString& a : args) words.push_back(a.toUtf8().toStdString());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const int out = keepOutput ? ::memfd_create("bench-output", MFD_CLOEXEC) : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (out < 0) return {};

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const pid_t pid = SpawnTraced(argv.data(), out);
  ChildRun run;
  int status = 0;
  long peak = 0;
  struct rusage usage {};
  while (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
    if (!WIFSTOPPED(status)) break;
    long signal = WSTOPSIG(status);
    if (signal == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT) {
      QFile file(QStringLiteral("/proc/%1/status").arg(pid));
      if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
          if (line.startsWith("VmHWM:")) peak = line.mid(6).trimmed().split(' ').value(0).toLong();
      signal = 0;
    } else if (signal == SIGTRAP) {  // stopped at its exec: watch for its exit from now on
      ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(long(PTRACE_O_TRACEEXIT)));
      signal = 0;
    }
    ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(signal));
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (keepOutput) {
    ::lseek(out, 0, SEEK_SET);
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(out, buffer, sizeof buffer)) > 0) run.output.append(buffer, n);
  }
  ::close(out);
  run.peakKb = peak;
  run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) run.ms = ms;
  return run;
}

// The two sides of a round, ours first in even rounds and the peer first in
// odd ones, so that neither always runs right after the other.
template <typename Ours, typename Peer>
std::pair<ChildRun, ChildRun> RunInTurn(int round, Ours&& ours, Peer&& peer) {
  if (round % 2 == 0) {
    ChildRun a = ours();
    return {a, peer()};
  }
  ChildRun b = peer();
  return {ours(), b};
}

// The CPU time this process has used so far, all its threads, in ms: for
// a side timed inside its own process.
inline double ProcessCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}


}  // namespace bench
