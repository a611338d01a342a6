// Backup of a data folder (records and photos) compared with copying the
// same folder so that the copy is on the disk.
// Usage: admin_backup_bench [megabytes]  (default 1024; 0 skips).
//
// The peer is what a careful user types: `cp -r data copy && sync` (one
// /bin/cp process, by that path only, never another `cp` on the PATH; sync
// waits until the bytes are on the disk, which the backup does before its
// list says the set is whole). A second figure adds what the backup checks
// as well: the engine's full integrity check of every copied database file,
// one `sqlite3 FILE "PRAGMA integrity_check"` process per file, all at once
// (the backup checks its copies on one worker a core). The backup also takes
// each file's SHA-256 for its list; the peer has no list.
// The last line is the ratio backup time / (cp -r && sync) time.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "admin/BackupRunner.h"
#include "platform/DaoDatabase.h"
#include "platform/PathRules.h"

using namespace mh;

namespace {

// A main database whose photo table holds pictures of 256 KiB each.
void makePhotos(const QString& path, qint64 bytes) {
  auto db = dao::Database::open(path, dao::Database::OpenMode::Create);
  db->execute(QStringLiteral("CREATE TABLE photo (ID INTEGER PRIMARY KEY AUTOINCREMENT, [票据代码] TEXT, Picture BLOB)"));
  QByteArray picture(256 * 1024, Qt::Uninitialized);
  auto tx = db->transaction();
  for (qint64 done = 0; done < bytes; done += picture.size()) {
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    db->execute(QStringLiteral("INSERT INTO photo ([票据代码], Picture) VALUES ('01-P01', ?)"), {picture});
  }
  tx.commit();
}

// A record database of rows with twenty text columns.
void makeRecords(const QString& path, qint64 bytes) {
  auto db = dao::Database::open(path, dao::Database::OpenMode::Create);
  QString columns;
  QString marks;
  for (int c = 1; c <= 20; ++c) {
    columns += QStringLiteral(", [第%1列] TEXT").arg(c);
    marks += QLatin1String(c == 1 ? "?" : ",?");
  }
  db->execute(QStringLiteral("CREATE TABLE pj_rec (ID INTEGER PRIMARY KEY AUTOINCREMENT") + columns + QLatin1Char(')'));
  QString insert = QStringLiteral("INSERT INTO pj_rec VALUES (NULL,") + marks + QLatin1Char(')');
  auto tx = db->transaction();
  qint64 done = 0;
  for (int row = 0; done < bytes; ++row) {
    QVariantList values;
    for (int c = 1; c <= 20; ++c) {
      const QString text = QStringLiteral("客户%1-项目%2-金额%3.00-备注").arg(row).arg(c).arg(row * c % 99991) +
                           QString(40, QLatin1Char('x'));
      values << text;
      done += text.toUtf8().size();
    }
    db->execute(insert, values);
  }
  tx.commit();
}

double seconds(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const qint64 megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1024;
  if (megabytes <= 0) {
    std::printf("backup bench skipped\n");
    return 0;
  }
  QTemporaryDir scratch;
  const QString program = scratch.path() + QStringLiteral("/program");
  QDir().mkpath(program + QStringLiteral("/data"));
  QDir().mkpath(scratch.path() + QStringLiteral("/backups"));
  paths::setProgramFolder(program);
  const qint64 total = megabytes * 1024 * 1024;

  QElapsedTimer timer;
  timer.start();
  makePhotos(program + QStringLiteral("/data/mhpy_bill.pr2"), total * 6 / 10);
  for (int i = 1; i <= 4; ++i)
    makeRecords(program + QStringLiteral("/data/data_01-P%1.dat").arg(i, 2, 10, QLatin1Char('0')), total / 10);
  for (const char* name : {"billsort.ini", "billcan.txt", "Set.ini"}) {
    QFile file(program + QLatin1Char('/') + QString::fromUtf8(name));
    file.open(QIODevice::WriteOnly);
    file.write("[x]\r\ny=1\r\n");
  }
  qint64 size = 0;
  for (const QFileInfo& f : QDir(program + QStringLiteral("/data")).entryInfoList(QDir::Files)) size += f.size();
  std::printf("data folder: %.1f MB in %lld files, made in %.1f s\n", size / 1048576.0,
              static_cast<long long>(QDir(program + QStringLiteral("/data")).entryList(QDir::Files).size()),
              seconds(timer));

  const QString copy = scratch.path() + QStringLiteral("/copy");
  // cp -r && sync, optionally followed by the integrity checks; the copy is
  // removed again afterwards. Returns the seconds, -1 when anything failed.
  auto copyAndSync = [&](bool check) {
    ::sync();  // nothing left to write from before
    QElapsedTimer t;
    t.start();
    const int cp = QProcess::execute(QStringLiteral("/bin/cp"), {QStringLiteral("-r"), program + QStringLiteral("/data"), copy});
    ::sync();
    bool ok = cp == 0;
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
    const double s = seconds(t);
    QDir(copy).removeRecursively();
    return ok ? s : -1.0;
  };

  // Per step of the last backup: how long the runner waited for it (a data
  // file's copy, check and sync run on worker threads from the start, so a
  // later file's wait is what was left of it), and the end (the folder's
  // entries synced and the list written) after the last step.
  QStringList steps;
  QList<double> waits;
  admin::BackupRunner::Result result;
  auto backUp = [&](int round) {
    admin::BackupRunner runner(admin::BackupRunner::ListDataFiles(),
                               scratch.path() + QStringLiteral("/backups/20240101_120000_%1/").arg(100 + round));
    steps.clear();
    waits.clear();
    QElapsedTimer lastStep;
    ::sync();
    QElapsedTimer t;
    t.start();
    lastStep.start();
    result = runner.run(
        [&](const QString& text) {
          if (!steps.isEmpty()) waits << seconds(lastStep);
          steps << text;
          lastStep.restart();
        },
        [](const std::function<QString()>& work) { return work(); }, {});
    const double s = seconds(t);
    waits << seconds(lastStep);
    QDir(result.folder).removeRecursively();
    return result.errors == 0 ? s : -1.0;
  };

  // Alternated rounds on the shared disk; the median of each counts. A
  // first copy warms the file cache for every later read.
  copyAndSync(false);
  constexpr int kRounds = 5;
  std::vector<double> plain, checked, backup;
  for (int round = 0; round < kRounds; ++round) {
    plain.push_back(copyAndSync(false));
    backup.push_back(backUp(round));
    checked.push_back(copyAndSync(true));
    std::printf("round %d: cp -r && sync %.2f s, backup %.2f s, cp -r && sync && integrity check %.2f s\n", round + 1,
                plain.back(), backup.back(), checked.back());
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const QStringList files = admin::BackupRunner::ListDataFiles();
  for (int i = 0; i < steps.size(); ++i) {
    const QString what = i < files.size() ? files.at(i) : QStringLiteral("settings file %1").arg(i - files.size() + 1);
    std::printf("  step %s %-22s %.3f s%s\n", steps.at(i).toLocal8Bit().constData(), what.toLocal8Bit().constData(),
                waits.value(i), i + 1 == steps.size() ? " (with the end: entries synced, list written)" : "");
  }
  if (result.errors) std::printf("backup errors: %s\n", result.errorText.toLocal8Bit().constData());
  const double copyTime = median(plain), checkedCopyTime = median(checked), backupTime = median(backup);
  if (copyTime < 0 || checkedCopyTime < 0 || backupTime < 0) {
    std::printf("no figures: a run failed (cp, sqlite3 or the backup)\n");
    return 1;
  }
  std::printf("cp -r && sync: %.2f s; with the integrity check: %.2f s; backup: %.2f s (medians)\n", copyTime,
              checkedCopyTime, backupTime);
  std::printf("backup / (cp -r && sync && integrity check): %.2f\n", backupTime / checkedCopyTime);
  std::printf("ratio backup / (cp -r && sync): %.2f (goal: at most 1.10)\n", backupTime / copyTime);
  return 0;
}
