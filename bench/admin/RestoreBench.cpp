// Restore of a whole backup set (records and photos) compared with copying
// the set's files so that the copy is on the disk.
// Usage: admin_restore_bench [megabytes]  (default 1024; 0 skips).
//
// The set is made once by the backup runner. The peer is what a careful user
// does: `cp -r set copy` (one /bin/cp process, by that path only), then fsync
// of every copied file and folder, so exactly what was copied is on the
// disk. The restore (this program with --restore, a process of its own, so
// its peak memory is its own) also takes each file's SHA-256, compares it
// with the set's list and runs the engine's full integrity check on every
// database copy before it puts the files in place. The CPU time (user +
// system) of each side is its processes': the restore's, and cp's with the
// fsync calls. The order of the two sides is swapped every round; each
// round's ratios (wall and CPU) are taken within the round and their medians
// printed with the load average. The last line is the median wall ratio
// restore / (cp -r, fsync).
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
#include "admin/RestoreController.h"
#include "platform/PathRules.h"
#include "platform/ScriptedDialogs.h"

using namespace mh;

namespace {

// The restore side: every file of set put back into program, as the dialog
// does it (the files staged on worker threads). Exit code 0 when every
// chosen file was restored.
int restore(const QString& program, const QString& set) {
  paths::setProgramFolder(program);
  const auto dialogs = ScriptedDialogs::installNew();
  admin::RestoreController controller;
  controller.listFolder(set);
  const qsizetype chosen = controller.items().size();
  if (chosen == 0 || !controller.restore()) return 1;
  const QString told = dialogs->messages().isEmpty() ? QString() : dialogs->messages().last();
  if (!told.endsWith(QStringLiteral("您选择%1个，实际成功了%1个。").arg(chosen))) {
    std::printf("restore: %s\n", dialogs->messages().join(QLatin1Char('\n')).toLocal8Bit().constData());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  if (argc == 4 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--restore"))
    return restore(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  const qint64 megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1024;
  if (megabytes <= 0) {
    std::printf("restore bench skipped\n");
    return 0;
  }
  QTemporaryDir scratch;
  const QString program = scratch.path() + QStringLiteral("/program");
  QElapsedTimer timer;
  timer.start();
  bench::MakeProgramFolder(program, megabytes);
  paths::setProgramFolder(program);
  const QString set = scratch.path() + QStringLiteral("/set");
  admin::BackupRunner runner(admin::BackupRunner::listDataFiles(), set);
  admin::InPlaceSteps inPlace;
  const admin::BackupRunner::Result made = runner.run(inPlace);
  if (made.errors) {
    std::printf("no figures: the set could not be made: %s\n", made.errorText.toLocal8Bit().constData());
    return 1;
  }
  qint64 size = 0;
  const QFileInfoList files = QDir(set).entryInfoList(QDir::Files);
  for (const QFileInfo& f : files) size += f.size();
  std::printf("backup set: %.1f MB in %lld files, made in %.1f s; load average %s\n", size / 1048576.0,
              static_cast<long long>(files.size()), timer.nsecsElapsed() / 1e9,
              bench::LoadAverage().toLatin1().constData());

  const QString copy = scratch.path() + QStringLiteral("/copy");
  auto copyRound = [&] {
    ::sync();  // nothing left to write from before
    const bench::ChildRun run = bench::CopyAndSyncTree(set, copy);
    QDir(copy).removeRecursively();
    return run;
  };
  const QString self = QCoreApplication::applicationFilePath();
  auto restoreRound = [&] {
    ::sync();
    std::fflush(stdout);
    return bench::RunChild(self, {QStringLiteral("--restore"), program, set});
  };

  // Rounds on the shared disk, the order of the two sides swapped every
  // round; the median of each round's ratios counts. A first copy warms the
  // file cache for every later read.
  copyRound();
  const QByteArray loadBefore = bench::LoadAverage().toLatin1();
  constexpr int kRounds = 6;
  bench::ChildRoundRatios ratios;
  long copyPeak = 0, restorePeak = 0;
  for (int round = 0; round < kRounds; ++round) {
    bench::ChildRun p, r;
    if (round % 2 == 0) {
      p = copyRound();
      r = restoreRound();
    } else {
      r = restoreRound();
      p = copyRound();
    }
    const bool ok = ratios.add(r, p);
    copyPeak = std::max(copyPeak, p.peakKb);
    restorePeak = std::max(restorePeak, r.peakKb);
    std::printf("round %d (%s first): cp -r, fsync %.2f s (CPU %.2f s), restore %.2f s (CPU %.2f s); ratio %.2f, CPU "
                "%.2f; load average %s\n",
                round + 1, round % 2 == 0 ? "copy" : "restore", p.seconds, p.cpuSeconds, r.seconds, r.cpuSeconds,
                ok ? r.seconds / p.seconds : 0.0, ok && p.cpuSeconds > 0 ? r.cpuSeconds / p.cpuSeconds : 0.0,
                bench::LoadAverage().toLatin1().constData());
    std::fflush(stdout);
  }
  if (ratios.failed()) {
    std::printf("no figures: a run failed (cp or the restore)\n");
    return 1;
  }
  std::printf("peak memory: cp %.1f MB, restore %.1f MB\n", copyPeak / 1024.0, restorePeak / 1024.0);
  std::printf("medians of %d rounds: cp -r, fsync %.2f s (CPU %.2f s); restore %.2f s (CPU %.2f s)\n", kRounds,
              ratios.ratios().peerWall(), ratios.ratios().peerCpu(), ratios.ratios().oursWall(), ratios.ratios().oursCpu());
  std::printf("load average before %s, after %s (%ld cores)\n", loadBefore.constData(),
              bench::LoadAverage().toLatin1().constData(), ::sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("restore / (cp -r, fsync), medians of the rounds' ratios: wall %.2f, CPU %.2f\n", ratios.ratios().wallRatio(),
              ratios.ratios().cpuRatio());
  std::printf("ratio restore / (cp -r, fsync): %.2f (goal: at most 1.50)\n", ratios.ratios().wallRatio());
  return 0;
}
