// The record grid of a bill type with 10,000, 100,000 and 1,000,000 records
// of 20 blocks (texts, a date, amounts): the time from choosing the bill type
// to the grid painted with its first rows selected (the designer opening the
// bill type, the grid reloading, the first row selected, the grid painted),
// the first time in a process, as a user meets it after start-up.
//
// Each round starts a fresh process (this program with --open) that builds
// and shows the main window, untimed, as the program's main() does (its
// start-up heap included), then times the first choice of the bill type and,
// for the eye, a second one. Between the window's first paint and that
// choice the child runs the window's event loop for 300 ms: a user has to
// find and open a category in the tree before he can click a bill type, and
// the program does what it defers past its first paint in that time (less
// than a person takes for it, so the wait gives the program no more than a
// user would). The peer is the sqlite3
// command-line tool (the real binary, one process, its default single
// thread, the same file warm in the page cache) reading only what the grid
// shows, the IDs under the query and its first page:
// `sqlite3 FILE "SELECT ID FROM pj_rec ORDER BY ID DESC; SELECT * FROM pj_rec
// ORDER BY ID DESC LIMIT 200"` > /dev/null, timed from its start to its exit.
// Seven rounds per size, the order of the sides swapped every round; each
// round gives a wall ratio and a CPU ratio (user + system time: of the
// program's process during the timed choice, of the whole sqlite3
// process), and the medians of the rounds' ratios count.
//
// Also the time of saving one record (the store's write of 20 typed values).
// Goal: at most 1.5 at every size. The last line is the largest ratio.
//
//   records_grid_bench [records ...]      (default 10000 100000 1000000)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchBillFolder.h"
#include "BenchRounds.h"

#include "billmodel/BillTemplateStore.h"
#include "mainwindow/FontConfigPreload.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/BillTypeTree.h"
#include "mainwindow/RecordPanel.h"
#include "mainwindow/PlatformSetup.h"
#include "platform/PathRules.h"
#include "platform/ScriptedDialogs.h"
#include "platform/StartupHeap.h"
#include "recordentry/RecordEntry.h"
#include "records/RecordGridModel.h"
#include "records/RecordStore.h"
#include "records/RecordWriter.h"

namespace {

constexpr int kBlocks = 20;
constexpr int kDateBlock = 2;
constexpr int kRounds = 7;
const QString kCode = QStringLiteral("01-A");

QChar roleOf(int block) {
  return bench::IsSampleNumberBlock(block) ? u'2' : block == kDateBlock ? u'1' : u'0';
}

// In a fresh process started as the program starts (font set-up included),
// the main window shown, then the bill type chosen twice. Prints "first-ms
// second-ms records-listed first-cpu-ms".
int openTwice(int argc, char** argv, const QString& folder) {
  mh::StartupHeap::reserveWithLargePages();
  mh::FontConfigPreload fontConfig;
  QApplication app(argc, argv);
  mh::InstallChineseTranslations(app);
  fontConfig.wait();
  mh::InstallFontSubstitutes();
  mh::DialogScript script;
  mh::paths::setProgramFolder(folder);
  mh::OpenBill bill;
  mh::MainWindow window(nullptr, &bill);
  window.resize(1280, 900);
  bill.locked = true;
  auto* entry = window.recordPanel().connectRecordEntry();
  window.show();
  QTimer::singleShot(0, [] { mh::StartupHeap::settle(); });
  QEventLoop beforeTheFirstClick;
  QTimer::singleShot(300, &beforeTheFirstClick, &QEventLoop::quit);
  beforeTheFirstClick.exec();
  double ms[2] = {0, 0};
  double cpuMs[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    QElapsedTimer timer;
    const double cpuBefore = bench::ProcessCpuMs();
    timer.start();
    window.billTypes().openBillType(kCode);
    entry->reloadGrid();
    window.recordPanel().recordGrid().selectRow(0);
    window.recordPanel().recordGrid().viewport()->grab();
    ms[k] = timer.nsecsElapsed() / 1e6;
    cpuMs[k] = bench::ProcessCpuMs() - cpuBefore;
  }
  std::printf("%.3f %.3f %d %.3f\n", ms[0], ms[1], entry->gridModel().recordCount(), cpuMs[0]);
  return 0;
}

struct SizeFigures {
  double ours = 0, later = 0, peer = 0;
  int listed = 0;
  bench::RoundRatios ratios;
};

SizeFigures measure(int records, double& saveMs) {
  QTemporaryDir dir;
  mh::paths::setProgramFolder(dir.path());
  const auto folder = bench::MakeBenchBillFolder(dir.path(), kCode, kBlocks, roleOf);
  if (!folder || !bench::AppendRecordRows(folder->recordDb, kBlocks, records, [](int r, sqlite3_stmt* insert) {
        bench::BindSampleRecord(insert, kBlocks, kDateBlock, r);
      }))
    return {};
  const QString peerSql =
      QStringLiteral("SELECT ID FROM pj_rec ORDER BY ID DESC; SELECT * FROM pj_rec ORDER BY ID DESC LIMIT 200");
  // Warm the page cache for both sides alike.
  bench::RunChild(QStringLiteral("sqlite3"), {folder->recordDb, QStringLiteral("SELECT count(*) FROM pj_rec")});
  std::vector<double> ours, later, peer;
  SizeFigures f;
  for (int round = 0; round < kRounds; ++round) {
    const auto runOurs = [&] {
      return bench::RunChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), dir.path()}, true);
    };
    const auto runPeer = [&] { return bench::RunChild(QStringLiteral("sqlite3"), {folder->recordDb, peerSql}); };
    const auto [a, b] = bench::RunInTurn(round, runOurs, runPeer);
    const QList<QByteArray> figures = a.output.trimmed().split(' ');
    if (!a.ok() || !b.ok() || figures.size() != 4) return {};
    ours.push_back(figures[0].toDouble());
    later.push_back(figures[1].toDouble());
    f.listed = figures[2].toInt();
    peer.push_back(b.ms);
    f.ratios.add(figures[0].toDouble(), b.ms, figures[3].toDouble(), b.cpuMs);
  }
  f.ours = bench::Median(ours);
  f.later = bench::Median(later);
  f.peer = bench::Median(peer);

  if (records == 100000) {
    // Saving one record (the store's write of 20 typed values, as the save does).
    constexpr int kSaves = 50;
    const mh::BillTemplate tpl = mh::BillTemplateStore(folder->mainDb).load(kCode);
    mh::RecordStore store(folder->recordDb, kCode);
    mh::BillRecord record;
    record.texts.resize(kBlocks);
    for (int i = 1; i <= kBlocks; ++i)
      record.setText(i, bench::IsSampleNumberBlock(i) ? QStringLiteral("1,234.5")
                        : i == kDateBlock             ? QStringLiteral("2024-05-06")
                                                      : QStringLiteral("新客户"));
    const mh::RecordWriter writer(store);
    QElapsedTimer timer;
    timer.start();
    for (int k = 0; k < kSaves; ++k) writer.save(tpl, record);
    saveMs = timer.nsecsElapsed() / 1e6 / kSaves;
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && QByteArray(argv[1]) == "--open") return openTwice(argc, argv, QString::fromLocal8Bit(argv[2]));
  QApplication app(argc, argv);
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << QByteArray(argv[i]).toInt();
  if (sizes.isEmpty()) sizes = {10000, 100000, 1000000};

  bench::PrintLoadAverage("before");
  double worst = 0, saveMs = -1;
  for (const int records : sizes) {
    const SizeFigures f = measure(records, saveMs);
    if (f.peer <= 0) {
      std::printf("%d records: a run failed\n", records);
      return 1;
    }
    const double ratio = f.ratios.wallRatio();
    worst = std::max(worst, ratio);
    std::printf(
        "%d records of %d blocks (%d listed): first open from choosing to painted, median %.1f ms (a second open "
        "%.1f ms); sqlite3 IDs and first page: median %.1f ms; %s; %s\n",
        records, kBlocks, f.listed, f.ours, f.later, f.peer, f.ratios.text().constData(),
        bench::LoadAverageText().constData());
    std::fflush(stdout);
  }
  if (saveMs >= 0) std::printf("saving one record into 100,000: %.2f ms (goal < 20 ms)\n", saveMs);
  bench::PrintLoadAverage("after");
  std::printf("largest first-open wall ratio: %.3f (goal <= 1.5)\n", worst);
  return 0;
}
