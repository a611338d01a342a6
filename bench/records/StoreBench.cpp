// The record store on a bill type of 1,000,000 records of 20 blocks (texts,
// a date, amounts; 1% of them repeats, 2,000 of them with a photo row), each
// figure against the sqlite3 command-line tool (the real binary, one
// process, its default single thread, the same file warm in the page cache):
//
// - a streaming read of every record (typed values handed one at a time, in a
//   process of its own so its peak memory is its own) against
//   `sqlite3 -csv FILE "SELECT * FROM pj_rec ORDER BY ID DESC"` > /dev/null,
//   three rounds, the order swapped every round, the medians, and the peak
//   memory of both;
// - deleting 1,000 records (and their photo rows) against sqlite3 running the
//   same two DELETE statements with the IDs written into them, in one
//   transaction, on a copy of the file;
// - removing the duplicates against sqlite3 running the same statements the
//   store runs (the repeats into a temporary table, photos and records
//   deleted from it) in one transaction, on a copy of the file (three rounds
//   on fresh copies, the order swapped every round, the medians).
//
// The grid on the same number of records is records_grid_bench's. Each ratio
// is printed; the last line is the largest. Goal: at most 1.2; peak memory
// of the streaming read below 100 MB.
//
//   records_store_bench [records]      (default 1000000)
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchBillFolder.h"
#include "BenchRounds.h"
#include "designer/DesignerController.h"
#include "billmodel/BillTemplateStore.h"
#include "mainwindow/MainWindow.h"
#include "platform/DaoDatabase.h"
#include "platform/PathRules.h"
#include "platform/ScriptedDialogs.h"
#include "records/RecordDatabaseBuilder.h"
#include "records/RecordStore.h"
#include "recordentry/RecordEntry.h"
#include "records/DuplicateRemoval.h"

namespace {

constexpr int kBlocks = 20;
constexpr int kDateBlock = 2;
const QString kCode = QStringLiteral("01-A");

// Every hundredth record repeats the one before it; photos of 2,000 records,
// half of them repeats.
bool generate(const QString& path, int records) {
  return bench::AppendRecordRows(
      path, kBlocks, records,
      [](int r, sqlite3_stmt* insert) { bench::BindSampleRecord(insert, kBlocks, kDateBlock, r % 100 == 99 ? r - 1 : r); },
      [records](sqlite3* db) {
        sqlite3_stmt* photo = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO photo ([票据代码],[票据记录号],[字段号],[图号],PhotoId,PhotoPicture) "
                           "VALUES ('01-A', ?, '3', '1', 'p1', zeroblob(2000))",
                           -1, &photo, nullptr);
        for (int k = 0; k < 2000 && k * 500 < records; ++k) {
          sqlite3_reset(photo);
          bench::BindText(photo, 1, QString::number(k % 2 == 0 ? k * 500 + 1 : k * 500 + 100));
          sqlite3_step(photo);
        }
        sqlite3_finalize(photo);
      });
}

// Runs the sqlite3 tool with its output to /dev/null; ms, or -1 when it failed.
double runCli(const QStringList& args) { return bench::RunChild(QStringLiteral("sqlite3"), args).ms; }

// The streaming read alone, in this process: prints "ms peak-kB records".
int streamOnly(const QString& path) {
  QElapsedTimer timer;
  timer.start();
  mh::RecordStore store(path, kCode);
  double sum = 0;
  qint64 dates = 0;
  const qint64 n = store.forEachRecord({}, [&](const mh::TypedRecord& r) {
    sum += r.value(5).toDouble();
    if (r.value(kDateBlock).typeId() == QMetaType::QDate) ++dates;
    return true;
  });
  const double ms = timer.nsecsElapsed() / 1e6;
  std::printf("%.1f %ld %lld %lld\n", ms, bench::OwnPeakKb(), static_cast<long long>(n),
              static_cast<long long>(dates));
  return sum > 0 ? 0 : 1;
}

double ratio(double ours, double peer) { return peer > 0 ? ours / peer : 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && QByteArray(argv[1]) == "--stream") return streamOnly(QString::fromLocal8Bit(argv[2]));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
  mh::DialogScript script;

  QTemporaryDir dir;
  mh::paths::setProgramFolder(dir.path());
  const auto folder = bench::MakeBenchBillFolder(dir.path(), kCode, kBlocks, [](int i) {
    return bench::IsSampleNumberBlock(i) ? u'2' : i == kDateBlock ? u'1' : u'0';
  });
  if (!folder) return 1;
  const QString recordDb = folder->recordDb;
  const QString peerDb = dir.filePath(QStringLiteral("peer.dat"));
  QElapsedTimer timer;
  timer.start();
  if (!generate(recordDb, records)) return 1;
  std::printf("records: %d of %d blocks, generated in %.1f s\n", records, kBlocks, timer.nsecsElapsed() / 1e9);
  // The peer's copy for the writing steps, made now and on the disk before
  // anything is timed, so no write-back of it slows either side.
  QFile::copy(recordDb, peerDb);
  ::sync();

  // Warm the page cache for both sides alike.
  runCli({recordDb, QStringLiteral("SELECT count(*) FROM pj_rec")});

  bench::PrintLoadAverage("before");
  // ---- The streaming read, in a process of its own.
  std::vector<double> streamRuns, streamCliRuns;
  long streamPeakKb = 0, streamCliPeakKb = 0;
  QList<QByteArray> figures;
  for (int round = 0; round < 3; ++round) {
    const auto ours = [&] {
      const bench::ChildRun child = bench::RunChild(QCoreApplication::applicationFilePath(),
                                                    {QStringLiteral("--stream"), recordDb}, true);
      figures = child.output.trimmed().split(' ');
      streamRuns.push_back(figures.value(0).toDouble());
      streamPeakKb = std::max(streamPeakKb, figures.value(1).toLong());
    };
    if (round % 2 == 0) ours();
    const bench::ChildRun cli = bench::RunChild(
        QStringLiteral("sqlite3"), {QStringLiteral("-csv"), recordDb, QStringLiteral("SELECT * FROM pj_rec ORDER BY ID DESC")});
    streamCliRuns.push_back(cli.ms);
    streamCliPeakKb = std::max(streamCliPeakKb, cli.peakKb);
    if (round % 2 == 1) ours();
  }
  const double streamMs = bench::Median(streamRuns);
  const double streamCli = bench::Median(streamCliRuns);

  // ---- Deleting 1,000 records: ours on the file, the peer on a copy.
  QVector<qint64> doomed;
  QStringList idList, idTexts;
  for (int k = 0; k < 1000; ++k) {
    const qint64 id = 1 + qint64(k) * (records / 1000);
    doomed << id;
    idList << QString::number(id);
    idTexts << QLatin1Char('\'') + QString::number(id) + QLatin1Char('\'');
  }
  mh::RecordStore store(recordDb, kCode);
  timer.restart();
  const int deleted = store.deleteRecords(doomed);
  const double deleteMs = timer.nsecsElapsed() / 1e6;
  const double deleteCli =
      runCli({peerDb, QStringLiteral("BEGIN; DELETE FROM photo WHERE [票据代码]='01-A' AND [票据记录号] IN (") +
                          idTexts.join(',') + QStringLiteral("); DELETE FROM pj_rec WHERE ID IN (") + idList.join(',') +
                          QStringLiteral("); COMMIT;")});

  // ---- Removing duplicates: the same statements on both sides, three times
  // on fresh copies of the file after the deletion, the order swapped every
  // round; the medians count.
  QStringList columns;
  for (int i = 1; i <= kBlocks; ++i) columns << QStringLiteral("\"第%1列\"").arg(i);
  const QString peerDedup = QStringLiteral(
                                "BEGIN; CREATE TEMP TABLE repeated_records (ID INTEGER PRIMARY KEY); "
                                "INSERT INTO temp.repeated_records SELECT ID FROM \"main\".pj_rec WHERE ID NOT IN "
                                "(SELECT min(ID) FROM \"main\".pj_rec GROUP BY ") +
                            columns.join(',') +
                            QStringLiteral(
                                "); DELETE FROM photo WHERE [票据代码]='01-A' AND [票据记录号] IN "
                                "(SELECT CAST(ID AS TEXT) FROM temp.repeated_records); "
                                "DELETE FROM pj_rec WHERE ID IN (SELECT ID FROM temp.repeated_records); COMMIT;");
  const QString pristine = dir.filePath(QStringLiteral("pristine.dat"));
  store.release();
  QFile::copy(recordDb, pristine);
  ::sync();
  int removed = 0;
  std::vector<double> dupRuns, dupCliRuns;
  for (int round = 0; round < 3; ++round) {
    if (round > 0) {
      store.release();
      for (const QString& target : {recordDb, peerDb}) {
        QFile::remove(target);
        QFile::copy(pristine, target);
      }
      ::sync();
    }
    if (round % 2 == 1) dupCliRuns.push_back(runCli({peerDb, peerDedup}));
    timer.restart();
    removed = mh::DuplicateRemoval(store).remove();
    dupRuns.push_back(timer.nsecsElapsed() / 1e6);
    if (round % 2 == 0) dupCliRuns.push_back(runCli({peerDb, peerDedup}));
  }
  const double dupMs = bench::Median(dupRuns), dupCli = bench::Median(dupCliRuns);
  const int peerLeft = mh::RecordStore(peerDb, kCode).count();
  const int oursLeft = store.count();

  const double ratios[] = {ratio(streamMs, streamCli), ratio(deleteMs, deleteCli), ratio(dupMs, dupCli)};
  std::printf(
      "streaming read of every record: median %.1f ms (%s records, %s typed dates), peak memory %.1f MB (goal < 100 "
      "MB); sqlite3 -csv to /dev/null: median %.1f ms, peak memory %.1f MB; ratio %.3f\n",
      streamMs, figures.value(2).constData(), figures.value(3).constData(), streamPeakKb / 1024.0, streamCli,
      streamCliPeakKb / 1024.0, ratios[0]);
  std::printf("deleting 1,000 records (one run, the file changes): %.1f ms (%d deleted); sqlite3: %.1f ms; ratio %.3f\n",
              deleteMs, deleted, deleteCli, ratios[1]);
  std::printf(
      "removing duplicates: median %.1f ms (%d removed, %d left; sqlite3 left %d); sqlite3: median %.1f ms; ratio "
      "%.3f\n",
      dupMs, removed, oursLeft, peerLeft, dupCli, ratios[2]);
  bench::PrintLoadAverage("after");
  std::printf("largest ratio: %.3f (goal <= 1.2)\n", *std::max_element(std::begin(ratios), std::end(ratios)));
  return 0;
}
