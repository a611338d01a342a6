// The record toolbar's spreadsheet export on a bill type of 100,000 records
// of 20 blocks (CJK texts, a date, amounts): the export button clicked on
// the main window (save dialog answered, progress dialog, every record read
// under the grid's query and written to an .xlsx) against a bare loop that
// reads the same rows with the SQLite C API and writes the same cells with
// libxlsxwriter in its constant-memory mode (strings, numbers, dates with a
// date format) to a file. Each side runs in a process of its own (so its
// peak memory is its own), one thread each, the record file warm in the page
// cache; five rounds, the order of the two swapped every round. Each round
// gives a wall ratio and a CPU ratio (user + system time of each side's
// process, all its threads, over the timed work), and the medians of the
// rounds' ratios count.
//
// For the eye also: the sqlite3 command-line tool writing the grid's query as
// CSV, `sqlite3 -csv -header FILE "SELECT * FROM pj_rec ORDER BY ID DESC"`
// with its output to a file (one process, its default single thread).
//
// Goal: at most 1.3 times the bare loop, wall and CPU, peak memory below
// 150 MB. The last line is the wall ratio.
//
//   records_export_bench [records]      (default 100000)
#include <sqlite3.h>
#include <xlsxwriter.h>

#include "BenchBillFolder.h"
#include "BenchRounds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "designer/DesignerController.h"
#include "billmodel/BillTemplateStore.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/BillTypeTree.h"
#include "mainwindow/RecordPanel.h"
#include "platform/DaoDatabase.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "records/RecordDatabaseBuilder.h"
#include "recordentry/RecordEntry.h"
#include "recordentry/RecordToolbar.h"

namespace {

constexpr int kBlocks = 20;
constexpr int kDateBlock = 2;
const QString kCode = QStringLiteral("01-A");

bool generate(const QString& path, int records) {
  return bench::AppendRecordRows(path, kBlocks, records,
                                 [](int r, sqlite3_stmt* insert) { bench::BindSampleRecord(insert, kBlocks, kDateBlock, r); });
}

// This process's own peak, not the launching parent's share of it.
long peakKb() { return bench::OwnPeakKb(); }

// The program's side, in this process: the main window with the bill type
// open, then the export button clicked. Prints "ms peak-kB cpu-ms".
int exportOnly(int argc, char** argv, const QString& folder, const QString& target) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  mh::DialogScript script;
  mh::paths::setProgramFolder(folder);
  mh::OpenBill bill;
  mh::MainWindow window(nullptr, &bill);
  window.resize(1280, 900);
  bill.locked = true;
  auto* entry = window.recordPanel().connectRecordEntry();
  window.recordPanel().connectRecordToolbar(*entry, {});
  window.show();
  window.billTypes().openBillType(kCode);
  entry->reloadGrid();
  QApplication::processEvents();
  script->paths.enqueue(target);
  QElapsedTimer timer;
  const double cpuBefore = bench::ProcessCpuMs();
  timer.start();
  const QString exportButton = QStringLiteral("exportButton");
  QTest::mouseClick(window.findChild<mh::PictureBox*>(exportButton), Qt::LeftButton);
  const double ms = timer.nsecsElapsed() / 1e6;
  const double cpuMs = bench::ProcessCpuMs() - cpuBefore;
  if (!script->messages().isEmpty() || !QFileInfo::exists(target)) {
    std::fprintf(stderr, "export failed: %s\n", qPrintable(script->messages().join(u'\n')));
    return 1;
  }
  std::printf("%.1f %ld %.1f\n", ms, peakKb(), cpuMs);
  return 0;
}

// The bare loop: the same rows read with the SQLite C API, the same cells
// written with libxlsxwriter in constant-memory mode. Prints "ms peak-kB
// cpu-ms".
int bareOnly(const QString& recordDb, const QString& target) {
  QElapsedTimer timer;
  const double cpuBefore = bench::ProcessCpuMs();
  timer.start();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(recordDb.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.use_zip64 = LXW_TRUE;
  const QByteArray out = target.toUtf8();
  lxw_workbook* book = workbook_new_opt(out.constData(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* date = workbook_add_format(book);
  format_set_num_format(date, "yyyy-mm-dd");
  for (int i = 1; i <= kBlocks; ++i)
    worksheet_write_string(sheet, 0, lxw_col_t(i - 1), QStringLiteral("字块%1").arg(i).toUtf8().constData(), nullptr);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM pj_rec ORDER BY ID DESC", -1, &rows, nullptr);
  lxw_row_t r = 1;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    for (int i = 1; i <= kBlocks; ++i) {
      const lxw_col_t c = lxw_col_t(i - 1);
      if (sqlite3_column_type(rows, i) == SQLITE_NULL) continue;
      if (bench::IsSampleNumberBlock(i)) {
        worksheet_write_number(sheet, r, c, sqlite3_column_double(rows, i), nullptr);
      } else if (i == kDateBlock) {
        lxw_datetime d{};
        std::sscanf(reinterpret_cast<const char*>(sqlite3_column_text(rows, i)), "%d-%d-%d", &d.year, &d.month, &d.day);
        worksheet_write_datetime(sheet, r, c, &d, date);
      } else {
        worksheet_write_string(sheet, r, c, reinterpret_cast<const char*>(sqlite3_column_text(rows, i)), nullptr);
      }
    }
    ++r;
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  if (workbook_close(book) != LXW_NO_ERROR) return 1;
  const double ms = timer.nsecsElapsed() / 1e6;
  std::printf("%.1f %ld %.1f\n", ms, peakKb(), bench::ProcessCpuMs() - cpuBefore);
  return 0;
}

struct Run {
  double ms = -1;
  double peakMb = 0;
  double cpuMs = 0;
};

Run child(const QStringList& args) {
  QProcess p;
  p.start(QCoreApplication::applicationFilePath(), args);
  if (!p.waitForFinished(600000) || p.exitCode() != 0) {
    std::fprintf(stderr, "%s\n", p.readAllStandardError().constData());
    return {};
  }
  const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
  return {f.value(0).toDouble(), f.value(1).toDouble() / 1024.0, f.value(2).toDouble()};
}

double runCsv(const QString& recordDb, const QString& target) {
  QElapsedTimer timer;
  timer.start();
  QProcess cli;
  cli.setStandardOutputFile(target);
  cli.start(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), QStringLiteral("-header"), recordDb,
                                        QStringLiteral("SELECT * FROM pj_rec ORDER BY ID DESC")});
  if (!cli.waitForFinished(600000) || cli.exitCode() != 0) return -1;
  return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && QByteArray(argv[1]) == "--export")
    return exportOnly(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc == 4 && QByteArray(argv[1]) == "--bare")
    return bareOnly(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  QCoreApplication app(argc, argv);
  const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;

  QTemporaryDir dir;
  const auto folder = bench::MakeBenchBillFolder(dir.path(), kCode, kBlocks, [](int i) {
    return bench::IsSampleNumberBlock(i) ? u'2' : i == kDateBlock ? u'1' : u'0';
  });
  if (!folder) return 1;
  const QString recordDb = folder->recordDb;
  if (!generate(recordDb, records)) return 1;
  std::printf("records: %d of %d blocks (CJK texts, a date, amounts)\n", records, kBlocks);

  const QString ours = dir.filePath(QStringLiteral("ours.xlsx"));
  const QString bare = dir.filePath(QStringLiteral("bare.xlsx"));
  const QString csv = dir.filePath(QStringLiteral("peer.csv"));
  runCsv(recordDb, csv);  // warms the page cache for every side alike
  bench::PrintLoadAverage("before");
  std::vector<double> oursMs, bareMs, csvMs;
  bench::RoundRatios ratios;
  double oursPeak = 0, barePeak = 0;
  for (int round = 0; round < 5; ++round) {
    QFile::remove(ours);
    QFile::remove(bare);
    Run o, b;
    if (round % 2 == 0) {
      o = child({QStringLiteral("--export"), dir.path(), ours});
      b = child({QStringLiteral("--bare"), recordDb, bare});
    } else {
      b = child({QStringLiteral("--bare"), recordDb, bare});
      o = child({QStringLiteral("--export"), dir.path(), ours});
    }
    const double c = runCsv(recordDb, csv);
    if (o.ms < 0 || b.ms < 0) return 1;
    oursMs.push_back(o.ms);
    bareMs.push_back(b.ms);
    ratios.add(o.ms, b.ms, o.cpuMs, b.cpuMs);
    csvMs.push_back(c);
    oursPeak = std::max(oursPeak, o.peakMb);
    barePeak = std::max(barePeak, b.peakMb);
  }
  const double oursMedian = bench::Median(oursMs), bareMedian = bench::Median(bareMs);
  std::printf(
      "export button to finished .xlsx: median %.1f ms, %.1f MB written, peak memory %.1f MB (goal < 150 MB)\n",
      oursMedian, QFileInfo(ours).size() / 1048576.0, oursPeak);
  std::printf("bare libxlsxwriter loop (constant memory): median %.1f ms, %.1f MB written, peak memory %.1f MB\n",
              bareMedian, QFileInfo(bare).size() / 1048576.0, barePeak);
  std::printf("sqlite3 -csv of the grid's query (for the eye): median %.1f ms, %.1f MB written\n",
              bench::Median(csvMs), QFileInfo(csv).size() / 1048576.0);
  std::printf("export / bare loop: %s (goal <= 1.3 both)\n", ratios.text().constData());
  bench::PrintLoadAverage("after");
  std::printf("wall ratio export / bare loop (goal <= 1.3): %.3f\n", ratios.wallRatio());
  return 0;
}
