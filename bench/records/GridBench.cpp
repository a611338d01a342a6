// A bill type with 100,000 records of 20 blocks: the time from choosing it to
// the record grid painted with its first rows, against the sqlite3 command
// line tool running the grid's query to /dev/null, and the time of saving one
// record into it. Last line: the grid ratio.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchBillFolder.h"

#include "billmodel/BillTemplateStore.h"
#include "designer/DesignerController.h"
#include "mainwindow/FrmMain.h"
#include "platform/DaoDatabase.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "records/RecordDatabaseBuilder.h"
#include "records/RecordStore.h"
#include "mainwindow/RecordEntryConnection.h"
#include "recordentry/RecordEntry.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  constexpr int kBlocks = 20;
  constexpr int kRecords = 100000;
  mh::DialogScript script;

  QTemporaryDir dir;
  mh::paths::setProgramFolder(dir.path());
  const auto folder = bench::MakeBenchBillFolder(dir.path(), QStringLiteral("01-A"), kBlocks,
                                                 [](int i) { return i % 5 == 0 ? u'2' : u'0'; });
  if (!folder) return 1;
  const QString recordDb = folder->recordDb;
  {
    auto db = mh::dao::Database::open(recordDb);
    auto t = db->transaction();
    QStringList names, marks;
    for (int i = 1; i <= kBlocks; ++i) {
      names << QStringLiteral("[第%1列]").arg(i);
      marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO pj_rec (") + names.join(',') + QStringLiteral(") VALUES (") +
                        marks.join(',') + ')';
    for (int r = 0; r < kRecords; ++r) {
      QVariantList values;
      for (int i = 1; i <= kBlocks; ++i)
        values << (i % 5 == 0 ? QVariant(r * 1.25 + i) : QVariant(QStringLiteral("客户名称%1-%2").arg(r).arg(i)));
      db->execute(sql, values);
    }
    t.commit();
    db->close();
  }

  mh::OpenBill bill;
  mh::FrmMain window(nullptr, &bill);
  window.resize(1280, 900);
  bill.locked = true;
  // Choosing opens the bill type through the designer, then record entry follows.
  auto* entry = mh::ConnectRecordEntry(window);
  window.show();
  QApplication::processEvents();

  // Choosing the bill type: open it, reload the grid, select its first row,
  // and paint the grid.
  QElapsedTimer timer;
  timer.start();
  window.openBillType(QStringLiteral("01-A"));
  entry->reloadGrid();
  window.recordGrid().selectRow(0);
  window.recordGrid().viewport()->grab();
  const double gridMs = timer.nsecsElapsed() / 1e6;

  timer.restart();
  QProcess cli;
  cli.setStandardOutputFile(QProcess::nullDevice());
  cli.start(QStringLiteral("sqlite3"), {recordDb, QStringLiteral("SELECT * FROM pj_rec ORDER BY ID DESC")});
  const bool cliRan = cli.waitForFinished(120000) && cli.exitCode() == 0;
  const double cliMs = timer.nsecsElapsed() / 1e6;

  // Saving one record (the store's write of 20 typed values, as the save does).
  constexpr int kSaves = 50;
  mh::RecordStore store(recordDb, QStringLiteral("01-A"));
  mh::BillRecord record;
  record.texts.resize(kBlocks + 1);
  for (int i = 1; i <= kBlocks; ++i) record.texts[i] = i % 5 == 0 ? QStringLiteral("1,234.5") : QStringLiteral("新客户");
  timer.restart();
  for (int k = 0; k < kSaves; ++k) store.save(bill.tpl, record);
  const double saveMs = timer.nsecsElapsed() / 1e6 / kSaves;

  std::printf("records: %d of %d blocks; pages read for the first screen: %d\n", entry->gridModel().recordCount(),
              kBlocks, entry->gridModel().loadedPages());
  std::printf("grid from choosing to painted: %.1f ms\n", gridMs);
  if (cliRan)
    std::printf("sqlite3 running the grid's query to /dev/null: %.1f ms\n", cliMs);
  else
    std::printf("sqlite3 command-line tool not available\n");
  std::printf("saving one record: %.2f ms (goal < 20 ms)\n", saveMs);
  if (cliRan)
    std::printf("grid ratio: %.3f (goal <= 1.0)\n", gridMs / cliMs);
  else
    std::printf("grid ratio: n/a\n");
  return 0;
}
