// Reports over a bill type of 1,000,000 records (8 blocks: 客户 with 1,000
// values, a date, 年度 with 10 values and one in fifty empty, two amounts of
// which one is empty in one record of seven, three texts), each against the
// sqlite3 command-line tool (the real binary, one process, its default
// single thread, the same file warm in the page cache) running the
// equivalent GROUP BY with its output to /dev/null:
//
// - the grouped report, one amount with all five functions, as the report
//   computes it (the grouped query and the grid) against
//   `sqlite3 FILE "SELECT K1, MAX(COALESCE([第4列],0)), MIN(..), COUNT(..),
//   AVG(..), SUM(..) FROM pj_rec GROUP BY K1 ORDER BY K1"`;
// - the cross-tab 客户 x 年度 with SUM, as the report computes it (the
//   two-field grouped query and the pivot into the grid) against the
//   two-field GROUP BY that feeds the pivot:
//   `sqlite3 FILE "SELECT K1, K3, SUM(COALESCE([第4列],0)) FROM pj_rec
//   GROUP BY K1, K3 ORDER BY K1, K3"`.
//
// Kn is a block's values grouped as a report groups them, an empty text
// and no value as one, without regard to the case of A to Z:
// `NULLIF([第n列], '') COLLATE NOCASE`. Both sides group the same values
// the same way; the peer adds with SQLite's own SUM and AVG.
//
// Both sides run as processes of their own, timed from start to exit by
// this program in five rounds, the order of the sides swapped every round;
// each round gives a wall ratio and a CPU ratio (user + system time of each
// process), and the medians of the rounds' ratios count; each peak memory
// is the process's own. Goal: at most 1.3 each, peak memory below 200 MB.
// The last line is the larger wall ratio.
//
//   reports_bench [records]      (default 1000000)
#include <sqlite3.h>

#include "BenchRecords.h"
#include "BenchRounds.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "platform/DaoDatabase.h"
#include "records/RecordDatabaseBuilder.h"
#include "reports/ReportComputation.h"

namespace {

constexpr int kBlocks = 8;
const QString kCode = QStringLiteral("01-A");

mh::StatisticRole roleOf(int block) {
  return block == 2                   ? mh::StatisticRole::Date
         : (block == 4 || block == 5) ? mh::StatisticRole::Amount
                                      : mh::StatisticRole::None;
}

bool generate(const QString& path, int records) {
  return bench::AppendRecordRows(path, kBlocks, records, [](int r, sqlite3_stmt* insert) {
    using bench::BindText;
    // 1,000 customers, spread over the records (7919 is prime to 1000, so
    // every value comes up); 64-bit so a large record count cannot wrap.
    BindText(insert, 1, QStringLiteral("客户%1").arg((qint64(r) * 7919) % 1000));
    BindText(insert, 2,
             QStringLiteral("20%1-%2-%3")
                 .arg(15 + r % 10)
                 .arg(1 + r % 12, 2, 10, QLatin1Char('0'))
                 .arg(1 + r % 28, 2, 10, QLatin1Char('0')));
    if (r % 50 != 0) BindText(insert, 3, QString::number(2015 + (r / 3) % 10));
    sqlite3_bind_double(insert, 4, (r % 10007) * 1.25);
    if (r % 7 != 0) sqlite3_bind_double(insert, 5, r % 13);
    for (int i = 6; i <= kBlocks; ++i) BindText(insert, i, QStringLiteral("摘要%1-%2").arg(r % 5000).arg(i));
  });
}

mh::reports::ReportScheme schemeOf(bool crossTab) {
  mh::reports::ReportScheme s;
  s.rowBlock = 1;
  s.valueBlocks = {4};
  if (crossTab) {
    s.columnBlock = 3;
    s.function = mh::AggregateFunction::Sum;
  } else {
    s.function = mh::AggregateFunction::Max;
    s.extraFunctions = {mh::AggregateFunction::Min, mh::AggregateFunction::Count, mh::AggregateFunction::Average,
                        mh::AggregateFunction::Sum};
  }
  return s;
}

// The report alone, in a process of its own: prints "rows columns peak-kB".
int reportOnly(const QString& path, bool crossTab) {
  const mh::reports::ReportOutcome out =
      mh::reports::ComputeReport(path, kCode, schemeOf(crossTab), QStringLiteral("客户"), {QStringLiteral("金额")});
  if (!out.ok()) {
    std::fprintf(stderr, "%s\n", out.error.toUtf8().constData());
    return 1;
  }
  std::printf("%lld %lld\n", static_cast<long long>(out.grid.rows.size()),
              static_cast<long long>(out.grid.headers.size()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && QByteArray(argv[1]) == "--report")
    return reportOnly(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]) == "cross");
  QCoreApplication app(argc, argv);
  const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
  QTemporaryDir dir;
  if (qEnvironmentVariableIsSet("MH_BENCH_KEEP")) dir.setAutoRemove(false);
  const QString tplDb = dir.filePath(QStringLiteral("mhpy_data.dat"));
  const QString recordDb = dir.filePath(QStringLiteral("data_01-A.dat"));
  {
    auto t = mh::dao::Database::open(tplDb, mh::dao::Database::OpenMode::Create);
    t->executeScript(bench::SchemaText("record_db.sql"));
    t->close();
  }
  QVector<mh::StatisticRole> roles;
  for (int i = 1; i <= kBlocks; ++i) roles << roleOf(i);
  mh::RecordDatabaseBuild build{mh::RecordDatabaseMode::New, tplDb, recordDb, {}, roles, {}};
  if (!mh::BuildRecordDatabase(build).ok) return 1;
  QElapsedTimer timer;
  timer.start();
  if (!generate(recordDb, records)) return 1;
  std::printf("records: %d of %d blocks, generated in %.1f s\n", records, kBlocks, timer.nsecsElapsed() / 1e9);

  const QString self = QCoreApplication::applicationFilePath();
  const QString v = QStringLiteral("COALESCE([第4列],0)");
  const QString k1 = QStringLiteral("NULLIF([第1列], '') COLLATE NOCASE");
  const QString k3 = QStringLiteral("NULLIF([第3列], '') COLLATE NOCASE");
  const QString groupedPeer = QStringLiteral(
                                  "SELECT %2, MAX(%1), MIN(%1), COUNT(%1), AVG(%1), SUM(%1) FROM pj_rec "
                                  "GROUP BY %2 ORDER BY %2")
                                  .arg(v, k1);
  const QString crossPeer = QStringLiteral(
                                "SELECT %2, %3, SUM(%1) FROM pj_rec GROUP BY %2, %3 "
                                "ORDER BY %2, %3")
                                .arg(v, k1, k3);
  // Warm the page cache for both sides.
  bench::RunChild(QStringLiteral("sqlite3"), {recordDb, QStringLiteral("SELECT COUNT(*) FROM pj_rec")});

  bench::PrintLoadAverage("before");
  double worst = 0;
  for (const bool cross : {false, true}) {
    std::vector<double> ours, peer;
    bench::RoundRatios ratios;
    long oursPeak = 0, peerPeak = 0;
    QByteArray figures;
    for (int round = 0; round < 5; ++round) {
      const auto runOurs = [&] {
        return bench::RunChild(self, {QStringLiteral("--report"), recordDb, cross ? "cross" : "grouped"}, true);
      };
      const auto runPeer = [&] {
        return bench::RunChild(QStringLiteral("sqlite3"), {recordDb, cross ? crossPeer : groupedPeer});
      };
      const auto [a, b] = bench::RunInTurn(round, runOurs, runPeer);
      if (!a.ok() || !b.ok()) {
        std::printf("a run failed\n");
        return 1;
      }
      ours.push_back(a.ms);
      peer.push_back(b.ms);
      ratios.add(a.ms, b.ms, a.cpuMs, b.cpuMs);
      oursPeak = std::max(oursPeak, a.peakKb);
      peerPeak = std::max(peerPeak, b.peakKb);
      figures = a.output.trimmed();
    }
    const QList<QByteArray> f = figures.split(' ');
    const double ratio = ratios.wallRatio();
    worst = std::max(worst, ratio);
    std::printf(
        "%s: median %.1f ms (%s rows, %s columns), peak memory %.1f MB (goal < 200 MB); sqlite3: median %.1f ms, "
        "peak memory %.1f MB; %s; %s\n",
        cross ? "cross-tab 客户 x 年度, SUM" : "grouped report 客户, five functions", bench::Median(ours),
        f.value(0).constData(), f.value(1).constData(), oursPeak / 1024.0, bench::Median(peer), peerPeak / 1024.0,
        ratios.text().constData(), bench::LoadAverageText().constData());
  }
  bench::PrintLoadAverage("after");
  std::printf("%.3f\n", worst);
  return 0;
}
