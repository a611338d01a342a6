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
// program with --backup), so its peak memory is its own.
// Figures are medians of alternated rounds; the last line is the ratio
// backup time / (cp -r, fsync) time.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>

#include <cstdio>
#include <memory>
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
  admin::BackupRunner runner(admin::BackupRunner::ListDataFiles(), set);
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
  const QStringList files = admin::BackupRunner::ListDataFiles();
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
  // checks; the copy is removed again afterwards.
  auto copyAndSync = [&](bool check) {
    ::sync();  // nothing left to write from before
    QElapsedTimer t;
    t.start();
    bench::ChildRun run = bench::CopyAndSyncTree(program + QStringLiteral("/data"), copy);
    bool ok = run.exitCode == 0;
    if (check) {
      std::vector<std::unique_ptr<QProcess>> checks;
      for (const QString& name : QDir(copy).entryList(QDir::Files)) {
        auto one = std::make_unique<QProcess>();
        one->setStandardOutputFile(QProcess::nullDevice());
        one->start(QStringLiteral("sqlite3"), {copy + QLatin1Char('/') + name, QStringLiteral("PRAGMA integrity_check")});
        checks.push_back(std::move(one));
      }
      for (auto& one : checks) ok = one->waitForFinished(-1) && one->exitCode() == 0 && ok;
    }
    run.seconds = ok ? seconds(t) : -1.0;
    QDir(copy).removeRecursively();
    return run;
  };

  const QString self = QCoreApplication::applicationFilePath();
  auto backUpRound = [&](int round) {
    const QString set = scratch.path() + QStringLiteral("/backups/20240101_120000_%1/").arg(100 + round);
    ::sync();
    std::fflush(stdout);
    bench::ChildRun run = bench::RunChild(self, {QStringLiteral("--backup"), program, set});
    if (run.exitCode != 0) run.seconds = -1;
    QDir(set).removeRecursively();
    return run;
  };

  // Alternated rounds on the shared disk; the median of each counts. A
  // first copy warms the file cache for every later read.
  copyAndSync(false);
  constexpr int kRounds = 5;
  std::vector<double> plain, checked, backup;
  long copyPeak = 0, backupPeak = 0;
  for (int round = 0; round < kRounds; ++round) {
    const bench::ChildRun p = copyAndSync(false);
    const bench::ChildRun b = backUpRound(round);
    const bench::ChildRun c = copyAndSync(true);
    plain.push_back(p.seconds);
    backup.push_back(b.seconds);
    checked.push_back(c.seconds);
    copyPeak = std::max(copyPeak, p.peakKb);
    backupPeak = std::max(backupPeak, b.peakKb);
    std::printf("round %d: cp -r, fsync %.2f s, backup %.2f s, cp -r, fsync, integrity check %.2f s; load average %s\n",
                round + 1, p.seconds, b.seconds, c.seconds, bench::LoadAverage().toLatin1().constData());
    std::fflush(stdout);
  }
  const double copyTime = bench::Median(plain), checkedCopyTime = bench::Median(checked),
               backupTime = bench::Median(backup);
  if (*std::min_element(plain.begin(), plain.end()) < 0 || *std::min_element(checked.begin(), checked.end()) < 0 ||
      *std::min_element(backup.begin(), backup.end()) < 0) {
    std::printf("no figures: a run failed (cp, sqlite3 or the backup)\n");
    return 1;
  }
  std::printf("peak memory: cp %.1f MB, backup %.1f MB\n", copyPeak / 1024.0, backupPeak / 1024.0);
  std::printf("medians of %d rounds: cp -r, fsync %.2f s; with the integrity check %.2f s; backup %.2f s\n", kRounds,
              copyTime, checkedCopyTime, backupTime);
  std::printf("backup / (cp -r, fsync, integrity check): %.2f (goal: at most 0.90)\n", backupTime / checkedCopyTime);
  std::printf("ratio backup / (cp -r, fsync): %.2f (goal: at most 1.10)\n", backupTime / copyTime);
  return 0;
}
