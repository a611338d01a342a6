#pragma once
// Runs a piece of a test in a child process that may not outlive a deadline
// nor take more than a given amount of memory beyond what this process
// already holds: a read of a hostile file that loops or allocates what the
// file claims then fails its test at once, clearly, instead of hanging the
// suite or exhausting the machine.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>

namespace mh::testing {

struct ChildOutcome {
  enum class End { Said, Crashed, TimedOut, NotStarted };
  End end = End::NotStarted;
  QByteArray said;  // what the body returned, when it ended normally

  // For a failure message: how the child ended.
  QByteArray describe() const {
    switch (end) {
      case End::Said:
        return "said: " + said;
      case End::Crashed:
        return "the child threw or crashed (out of memory?)";
      case End::TimedOut:
        return "the child did not end in time (a loop?) and was killed";
      case End::NotStarted:
        break;
    }
    return "no child process could be started";
  }
};

namespace detail {

// The address space this process holds, from /proc/self/status; 0 when it
// cannot be read.
inline qint64 AddressSpaceBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
  return 0;
}

}  // namespace detail

// Runs body in a forked child and hands back what it returned.
// The child is killed once deadlineMs has passed; with memoryHeadroom > 0
// its address space may grow by at most that many bytes, so that an
// allocation beyond it fails (std::bad_alloc: the child ends as Crashed).
inline ChildOutcome InChildProcess(const std::function<QByteArray()>& body, int deadlineMs,
                                   qint64 memoryHeadroom = 0) {
  ChildOutcome out;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return out;
  const pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return out;
  }
  if (child == 0) {
    close(pipeEnds[0]);
    if (memoryHeadroom > 0) {
      const rlim_t limit = rlim_t(detail::AddressSpaceBytes() + memoryHeadroom);
      const rlimit l{limit, limit};
      if (setrlimit(RLIMIT_AS, &l) != 0) _exit(3);
    }
    // Nothing thrown may leave the child: the test framework above would
    // go on running the rest of the tests in it.
    QByteArray said;
    try {
      said = body();
    } catch (...) {
      _exit(5);
    }
    qsizetype at = 0;
    while (at < said.size()) {
      const ssize_t n = write(pipeEnds[1], said.constData() + at, size_t(said.size() - at));
      if (n <= 0) _exit(4);
      at += n;
    }
    _exit(0);
  }
  close(pipeEnds[1]);
  fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
  // What the child writes is taken while it runs, so a long text never
  // keeps it waiting on a full pipe.
  QByteArray said;
  const auto take = [&] {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) said.append(buffer, n);
  };
  QElapsedTimer timer;
  timer.start();
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 && timer.elapsed() < deadlineMs) {
    take();
    QThread::msleep(5);
  }
  take();
  close(pipeEnds[0]);
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    out.end = ChildOutcome::End::TimedOut;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    out.end = ChildOutcome::End::Said;
    out.said = said;
  } else {
    out.end = ChildOutcome::End::Crashed;
  }
  return out;
}

}  // namespace mh::testing
