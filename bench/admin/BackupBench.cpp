// Backup of a data folder (records and photos) compared with copying the
// same folder so that the copy is on the disk.
// Usage: admin_backup_bench [megabytes]  (default 1024; 0 skips).
//
// The peer is what a careful user does: `cp -r data copy` (one /bin/cp
// process, by that path only, never another `cp` on the PATH), then fsync of
// every copied file and folder, so exactly what was copied is on the disk
// (the backup waits for the same before its list says the set is whole;
// sync(2) would also wait for every other program's writes). A second peer
// adds what the backup checks as well: the engine's full integrity check of
// every copied database file, one `sqlite3 FILE "PRAGMA integrity_check"`
// process per file, all at once (the backup checks its copies on one worker
// a core). The backup also takes each file's SHA-256 for its list; the peer
// has no list. Each side runs as a process of its own (the backup as this
// program with --backup), so its peak memory and CPU time (user + system)
// are its own; the peer's CPU time is cp's, the fsync calls' and the
// sqlite3 processes'. The order of the sides is swapped every round; each
// round's ratios are taken within the round and their medians printed,
// wall and CPU, with the load average. The last line is the median ratio of
// backup time / (cp -r, fsync) time.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "AdminBenchData.h"
#include "BenchProcesses.h"
#include "admin/BackupRunner.h"
#include "platform/PathRules.h"

using namespace mh;

namespace {

double seconds(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// The backup side: one run of the runner as the window runs it (the data
// files on worker threads), into set. Prints the time the runner waited for
// each step; exit code 0 when every step succeeded.
int backUp(const QString& program, const QString& set) {
  paths::setProgramFolder(program);
  admin::BackupRunner runner(admin::BackupRunner::listDataFiles(), set);
  // Notes how long the runner waited for each step.
  struct TimedSteps : admin::InPlaceSteps {
    QStringList steps;
    QList<double> waits;
    QElapsedTimer lastStep;
    void showProgress(const QString& text) override {
      if (!steps.isEmpty()) waits << seconds(lastStep);
      steps << text;
      lastStep.restart();
    }
  } timed;
  timed.lastStep.start();
  const admin::BackupRunner::Result result = runner.run(timed);
  timed.waits << seconds(timed.lastStep);
  const QStringList& steps = timed.steps;
  const QList<double>& waits = timed.waits;
  const QStringList files = admin::BackupRunner::listDataFiles();
  for (int i = 0; i < steps.size(); ++i) {
    const QString what = i < files.size() ? files.at(i) : QStringLiteral("settings file %1").arg(i - files.size() + 1);
    std::printf("  step %s %-22s %.3f s%s\n", steps.at(i).toLocal8Bit().constData(), what.toLocal8Bit().constData(),
                waits.value(i), i + 1 == steps.size() ? " (with the end: entries synced, list written)" : "");
  }
  if (result.errors) std::printf("backup errors: %s\n", result.errorText.toLocal8Bit().constData());
  return result.errors == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  if (argc == 4 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--backup"))
    return backUp(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  const qint64 megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1024;
  if (megabytes <= 0) {
    std::printf("backup bench skipped\n");
    return 0;
  }
  QTemporaryDir scratch;
  const QString program = scratch.path() + QStringLiteral("/program");
  QDir().mkpath(scratch.path() + QStringLiteral("/backups"));
  QElapsedTimer timer;
  timer.start();
  const qint64 size = bench::MakeProgramFolder(program, megabytes);
  std::printf("data folder: %.1f MB in %lld files, made in %.1f s; load average %s\n", size / 1048576.0,
              static_cast<long long>(QDir(program + QStringLiteral("/data")).entryList(QDir::Files).size()),
              seconds(timer), bench::LoadAverage().toLatin1().constData());

  const QString copy = scratch.path() + QStringLiteral("/copy");
  // cp -r, fsync of what it copied, optionally followed by the integrity
  // checks (all at once, their CPU time counted with the copy's); the copy
  // is removed again afterwards.
  auto copyAndSync = [&](bool check) {
    ::sync();  // nothing left to write from before
    QElapsedTimer t;
    t.start();
    bench::ChildRun run = bench::CopyAndSyncTree(program + QStringLiteral("/data"), copy);
    if (check && run.exitCode == 0) {
      std::vector<pid_t> checks;
      for (const QString& name : QDir(copy).entryList(QDir::Files))
        checks.push_back(bench::StartChild(QStringLiteral("/usr/bin/sqlite3"),
                                           {copy + QLatin1Char('/') + name, QStringLiteral("PRAGMA integrity_check")}, true));
      for (pid_t pid : checks) {
        const bench::ChildRun one = bench::WaitChild(pid);
        run.cpuSeconds += one.cpuSeconds;
        if (one.exitCode != 0) run.exitCode = -1;
      }
    }
    run.seconds = t.nsecsElapsed() / 1e9;
    QDir(copy).removeRecursively();
    return run;
  };

  const QString self = QCoreApplication::applicationFilePath();
  auto backUpRound = [&](int round) {
    const QString set = scratch.path() + QStringLiteral("/backups/20240101_120000_%1/").arg(100 + round);
    ::sync();
    std::fflush(stdout);
    const bench::ChildRun run = bench::RunChild(self, {QStringLiteral("--backup"), program, set});
    QDir(set).removeRecursively();
    return run;
  };

  // Rounds on the shared disk, the order of the sides swapped every round so
  // that each peer runs as often before the backup as after it; the median
  // of each round's ratios counts. A first copy warms the file cache for
  // every later read.
  copyAndSync(false);
  const QByteArray loadBefore = bench::LoadAverage().toLatin1();
  constexpr int kRounds = 6;
  bench::ChildRoundRatios againstCopy, againstChecked;
  long copyPeak = 0, backupPeak = 0;
  for (int round = 0; round < kRounds; ++round) {
    bench::ChildRun p, b, c;
    if (round % 2 == 0) {
      p = copyAndSync(false);
      b = backUpRound(round);
      c = copyAndSync(true);
    } else {
      c = copyAndSync(true);
      b = backUpRound(round);
      p = copyAndSync(false);
    }
    const bool ok = againstCopy.add(b, p) && againstChecked.add(b, c);
    copyPeak = std::max(copyPeak, p.peakKb);
    backupPeak = std::max(backupPeak, b.peakKb);
    std::printf(
        "round %d (%s): cp -r, fsync %.2f s (CPU %.2f s), backup %.2f s (CPU %.2f s), cp -r, fsync, integrity check "
        "%.2f s (CPU %.2f s); backup / copy %.2f, CPU %.2f; load average %s\n",
        round + 1, round % 2 == 0 ? "copy first" : "checked copy first", p.seconds, p.cpuSeconds, b.seconds,
        b.cpuSeconds, c.seconds, c.cpuSeconds, ok ? b.seconds / p.seconds : 0.0,
        ok && p.cpuSeconds > 0 ? b.cpuSeconds / p.cpuSeconds : 0.0, bench::LoadAverage().toLatin1().constData());
    std::fflush(stdout);
  }
  if (againstCopy.failed() || againstChecked.failed()) {
    std::printf("no figures: a run failed (cp, sqlite3 or the backup)\n");
    return 1;
  }
  std::printf("peak memory: cp %.1f MB, backup %.1f MB\n", copyPeak / 1024.0, backupPeak / 1024.0);
  std::printf("medians of %d rounds: cp -r, fsync %.2f s (CPU %.2f s); with the integrity check %.2f s (CPU %.2f s); "
              "backup %.2f s (CPU %.2f s)\n",
              kRounds, againstCopy.ratios().peerWall(), againstCopy.ratios().peerCpu(), againstChecked.ratios().peerWall(),
              againstChecked.ratios().peerCpu(), againstCopy.ratios().oursWall(), againstCopy.ratios().oursCpu());
  std::printf("load average before %s, after %s (%ld cores)\n", loadBefore.constData(),
              bench::LoadAverage().toLatin1().constData(), ::sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("backup / (cp -r, fsync, integrity check), medians of the rounds' ratios: wall %.2f (goal: at most "
              "0.90), CPU %.2f\n",
              againstChecked.ratios().wallRatio(), againstChecked.ratios().cpuRatio());
  std::printf("backup / (cp -r, fsync), medians of the rounds' ratios: wall %.2f, CPU %.2f\n", againstCopy.ratios().wallRatio(),
              againstCopy.ratios().cpuRatio());
  std::printf("ratio backup / (cp -r, fsync): %.2f (goal: at most 1.10)\n", againstCopy.ratios().wallRatio());
  return 0;
}
