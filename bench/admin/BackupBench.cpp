// Backup of a data folder (records and photos) compared with copying the
// same folder so that the copy is on the disk.
// Usage: admin_backup_bench [megabytes]  (default 1024; 0 skips).
//
// The peer is what a careful user types: `cp -r data copy && sync` (one cp
// process, the kernel's own copy; sync waits until the bytes are on the
// disk, which the backup does before its list says the set is whole). A
// second figure adds what the backup checks as well: the engine's full
// integrity check of every copied database file, one `sqlite3 FILE "PRAGMA
// integrity_check"` process per file, all at once (the backup checks its
// copies on one worker a core). The backup also takes each file's SHA-256
// for its list; the peer has no list.
// The last line is the ratio backup time / (cp -r && sync) time.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "admin/BackupRunner.h"
#include "common/Globals.h"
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

  // Both runs start with nothing left to write from before.
  ::sync();
  timer.restart();
  const int cp = QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), program + QStringLiteral("/data"),
                                                          scratch.path() + QStringLiteral("/copy")});
  const double copyOnly = seconds(timer);
  ::sync();
  const double copyTime = seconds(timer);
  std::printf("cp -r && sync: %.2f s (exit %d; cp -r alone %.2f s)\n", copyTime, cp, copyOnly);

  // The same copy with the integrity check of every database copy.
  QDir(scratch.path() + QStringLiteral("/copy")).removeRecursively();
  ::sync();
  timer.restart();
  QProcess::execute(QStringLiteral("cp"),
                    {QStringLiteral("-r"), program + QStringLiteral("/data"), scratch.path() + QStringLiteral("/copy")});
  ::sync();
  std::vector<std::unique_ptr<QProcess>> checks;
  for (const QString& name : QDir(scratch.path() + QStringLiteral("/copy")).entryList(QDir::Files)) {
    auto check = std::make_unique<QProcess>();
    check->setStandardOutputFile(QProcess::nullDevice());
    check->start(QStringLiteral("sqlite3"), {scratch.path() + QStringLiteral("/copy/") + name,
                                             QStringLiteral("PRAGMA integrity_check")});
    checks.push_back(std::move(check));
  }
  bool checked = true;
  for (auto& check : checks) checked = check->waitForFinished(-1) && check->exitCode() == 0 && checked;
  const double checkedCopyTime = seconds(timer);
  std::printf("cp -r && sync && sqlite3 integrity_check (all files at once): %.2f s%s\n", checkedCopyTime,
              checked ? "" : " (a check failed or sqlite3 is missing)");
  QDir(scratch.path() + QStringLiteral("/copy")).removeRecursively();

  gBackupFolder = scratch.path() + QStringLiteral("/backups/20240101_120000_123/");
  admin::BackupRunner runner(admin::BackupRunner::ListDataFiles());
  // Per step: how long the runner waited for it (a data file's copy, check
  // and sync run on worker threads from the start, so a later file's wait is
  // what was left of it), and the end (the folder's entries synced and the
  // list written) after the last step.
  QStringList steps;
  QList<double> waits;
  QElapsedTimer lastStep;
  ::sync();
  timer.restart();
  lastStep.start();
  const auto result = runner.run(
      [&](const QString& text) {
        if (!steps.isEmpty()) waits << seconds(lastStep);
        steps << text;
        lastStep.restart();
      },
      [](const std::function<QString()>& work) { return work(); }, {});
  const double backupTime = seconds(timer);
  waits << seconds(lastStep);
  const QStringList files = admin::BackupRunner::ListDataFiles();
  for (int i = 0; i < steps.size(); ++i) {
    const QString what = i < files.size() ? files.at(i) : QStringLiteral("settings file %1").arg(i - files.size() + 1);
    std::printf("  step %s %-22s %.3f s%s\n", steps.at(i).toLocal8Bit().constData(), what.toLocal8Bit().constData(),
                waits.value(i), i + 1 == steps.size() ? " (with the end: entries synced, list written)" : "");
  }
  std::printf("backup: %.2f s (%d errors)%s%s\n", backupTime, result.errors, result.errors ? ": " : "",
              result.errorText.toLocal8Bit().constData());
  std::printf("backup / (cp -r && sync && integrity check): %.2f\n",
              checkedCopyTime > 0 ? backupTime / checkedCopyTime : 0.0);
  std::printf("ratio backup / (cp -r && sync): %.2f (goal: at most 1.10)\n", copyTime > 0 ? backupTime / copyTime : 0.0);
  return result.errors == 0 ? 0 : 1;
}
