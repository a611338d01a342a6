// A batch print of 1,000 different stored records of a 20-block bill type
// (CJK texts and digits) over a 300-dpi A4 background picture into one PDF,
// through the real batch path: the batch dialog's controller, the batch loop,
// the print routine (automatic blocks, sheet plan, renderer, the one text
// routine), each record read back from the record database by its ID as the
// record grid hands it over (through the bill type's one connection, as the
// main window reads it), and a PDF sink.
//
// The peer is a bare QPdfWriter loop doing the same drawing as its best users
// would write it: the same decoded background QImage drawn on every page (so
// Qt embeds it once), the same 20 texts of each record at the same places in
// one font set once, the records read from the same database in one query,
// one thread, same 1200-dpi writer. Both sides run as their own process
// (this binary with --side), alternated five times; the best time of each
// counts and peak memory is the process's maximum resident set (wait4).
//
// Prints time, PDF size and peak memory of both; the last line is the time
// ratio (goal: at most 1.3x in time, 1.5x in size, below 150 MB).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "common/BillCode.h"
#include "common/IniSettings.h"
#include "billmodel/BillTemplateStore.h"
#include "billmodel/BlockTextPainter.h"
#include "platform/DaoDatabase.h"
#include "platform/PathRules.h"
#include "platform/ScriptedDialogs.h"
#include "printing/BatchPrintController.h"
#include "printing/BatchRun.h"
#include "printing/InstalledPrinters.h"
#include "printing/MainWindowSources.h"
#include "printing/PrintRoutine.h"
#include "records/RecordDatabaseBuilder.h"
#include "records/RecordStore.h"

extern char** environ;

using namespace mh;
using namespace mh::printing;

namespace {

constexpr int kRecords = 1000;
constexpr int kBlocks = 20;
constexpr int kDpi = 1200;
const QString kCode = QStringLiteral("01-A");
const QString kPrinter = QStringLiteral("PDF");
const QSizeF kPaper(210, 297);

QString schema(const char* name) {
  QFile file(QStringLiteral(MH_SOURCE_DIR "/schema/") + QString::fromUtf8(name));
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

// The bill type: 20 blocks in five rows of four, a 300-dpi A4 background.
BillTemplate makeBill(const QString& dir) {
  BillTemplate tpl;
  tpl.code = kCode;
  tpl.hasRow = true;
  tpl.paperWidth = Distance::fromMm(kPaper.width());
  tpl.paperHeight = Distance::fromMm(kPaper.height());
  QFile picture(dir + QStringLiteral("/background.jpg"));
  if (picture.open(QIODevice::ReadOnly)) tpl.backgroundBytes = picture.readAll();
  for (int i = 0; i < kBlocks; ++i) {
    TemplateBlock b;
    b.mnemonic = QStringLiteral("字块%1").arg(i + 1);
    b.setRectMm(QRectF(10 + (i % 4) * 50, 20 + (i / 4) * 50, 45, 8));
    b.fontPoints = 10.5;
    b.textColor = 0x000080;
    tpl.addBlock(b);
  }
  return tpl;
}

QString textOf(int record, int block) {
  return block % 2 ? QStringLiteral("北京墨衡商贸%1号客户").arg(record * 37 + block)
                   : QStringLiteral("%1.%2").arg(record * 131 + block).arg(record % 100, 2, 10, QChar(u'0'));
}

void makeData(const QString& dir) {
  QImage background(2480, 3508, QImage::Format_RGB32);  // A4 at 300 dpi
  for (int y = 0; y < background.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(background.scanLine(y));
    for (int x = 0; x < background.width(); ++x) line[x] = qRgb(255 - x % 64, 240 - (y / 40) % 30, 200 + y % 50);
  }
  {
    QPainter p(&background);
    p.setPen(QPen(QColor(200, 40, 40), 6));
    for (int i = 0; i < 20; ++i) p.drawRect(100 + (i % 4) * 590, 230 + (i / 4) * 590, 530, 100);
  }
  background.save(dir + QStringLiteral("/background.jpg"), "JPG", 90);

  QDir(dir).mkpath(QStringLiteral("data"));
  const QString mainDb = dir + QStringLiteral("/data/mhpy_bill.pr2");
  const QString tplDb = dir + QStringLiteral("/data/mhpy_data.dat");
  {
    auto db = dao::Database::open(mainDb, dao::Database::OpenMode::Create);
    db->executeScript(schema("main_db.sql"));
    db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称]) VALUES (?, '收据')"), {kCode});
    db->close();
    auto t = dao::Database::open(tplDb, dao::Database::OpenMode::Create);
    t->executeScript(schema("record_db.sql"));
    t->close();
  }
  const BillTemplate tpl = makeBill(dir);
  BillTemplateStore(mainDb).saveBlocks(tpl);
  QVector<QChar> roles(kBlocks + 1, u'0');
  RecordDatabaseBuild build{RecordDatabaseMode::New, tplDb, RecordDatabasePath(kCode), {}, roles, {}};
  if (!BuildRecordDatabase(build).ok) std::fprintf(stderr, "record database not built\n");
  auto db = dao::Database::open(RecordDatabasePath(kCode));
  auto t = db->transaction();
  QStringList names, marks;
  for (int i = 1; i <= kBlocks; ++i) {
    names << RecordStore::columnName(i);
    marks << QStringLiteral("?");
  }
  const QString sql =
      QStringLiteral("INSERT INTO pj_rec (") + names.join(',') + QStringLiteral(") VALUES (") + marks.join(',') + ')';
  for (int r = 1; r <= kRecords; ++r) {
    QVariantList values;
    for (int i = 1; i <= kBlocks; ++i) values << textOf(r, i);
    db->execute(sql, values);
  }
  t.commit();
  db->close();
  WriteIniValue(kPrinter, QStringLiteral("打印背景图"), QStringLiteral("1"));
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("默认打印机"), kPrinter);
}

// The program: the batch dialog's choice of every record, the batch loop.
QString programSide(const QString& dir, const QString& pdfPath) {
  OpenBill bill;
  bill.tpl = makeBill(dir);
  bill.locked = true;
  const RecordStore store(RecordDatabasePath(kCode), kCode);
  PrintSources sources;
  // As the main window does: row r of the record grid is the r-th newest
  // record, read by its ID through the open bill type's one connection.
  sources.recordAtRow = [&store](int row) -> std::optional<BillRecord> {
    BillRecord record = store.recordById(kRecords + 1 - row);
    if (record.id == 0) return std::nullopt;
    return record;
  };
  sources.photos = [&bill, &store](const BillRecord& record) { return StoredPhotos(store, bill.tpl, record); };
  PrintRoutine routine(bill, sources);
  std::unique_ptr<PdfSheetSink> pdf;
  routine.setSinkFactory([&](const SheetSetup& setup) {
    if (!pdf) pdf = std::make_unique<PdfSheetSink>(pdfPath, setup, kDpi);
    return std::make_unique<ForwardingSheetSink>(*pdf);
  });
  DialogScript script;
  script->answers.enqueue(Dialogs::Answer::Yes);  // "开始批量打印"'s confirmation
  BatchPrintController dialog(bill, store.count());
  dialog.load();
  dialog.setRange(0, kRecords - 1);
  if (!dialog.start()) return QStringLiteral("batch not started");
  const QVector<BatchResultRow> rows = RunBatch(routine, dialog, Watermark{});
  const QString finished = pdf ? pdf->finish() : QStringLiteral("no sheet");
  if (!finished.isEmpty()) return finished;
  for (const BatchResultRow& row : rows)
    if (row.result != QStringLiteral("成功")) return row.result;
  return rows.size() == kRecords ? QString() : QStringLiteral("%1 records printed").arg(rows.size());
}

// The peer: a bare QPdfWriter loop over the same records.
QString loopSide(const QString& dir, const QString& pdfPath) {
  const BillTemplate tpl = makeBill(dir);
  const QImage background = QImage::fromData(tpl.backgroundBytes);
  auto db = dao::Database::open(RecordDatabasePath(kCode));
  QStringList names;
  for (int i = 1; i <= kBlocks; ++i) names << RecordStore::columnName(i);
  dao::Recordset rs =
      db->query(QStringLiteral("SELECT ") + names.join(',') + QStringLiteral(" FROM pj_rec ORDER BY ID DESC"));
  QPdfWriter writer(pdfPath);
  writer.setResolution(kDpi);
  writer.setPageLayout(QPageLayout(QPageSize(kPaper, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
  QPainter painter(&writer);
  const double px = kDpi / 25.4;
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(10.5);
  painter.setFont(font);
  painter.setPen(QColor(0x80, 0, 0));
  const double ascent = QFontMetricsF(font, &writer).ascent();
  int pages = 0;
  for (; !rs.eof(); rs.moveNext()) {
    if (pages++ > 0) writer.newPage();
    painter.drawImage(QRectF(0, 0, kPaper.width() * px, kPaper.height() * px), background);
    for (int i = 1; i <= kBlocks; ++i) {
      const QRectF r = tpl.block(i).rectMm();
      painter.drawText(QPointF(r.left() * px, r.top() * px + ascent), rs.value(i - 1).toString());
    }
  }
  painter.end();
  return pages == kRecords ? QString() : QStringLiteral("%1 pages").arg(pages);
}

struct Run {
  double seconds = 0;
  qint64 bytes = 0;
  double peakMb = 0;
  bool ok = false;
};

Run runSide(const char* self, const char* side, const QString& dir) {
  const QByteArray d = dir.toLocal8Bit();
  char* args[] = {const_cast<char*>(self), const_cast<char*>("--side"), const_cast<char*>(side),
                  const_cast<char*>(d.constData()), nullptr};
  int pipeFds[2];
  Run run;
  if (pipe(pipeFds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) return run;
  char buffer[256] = {};
  const ssize_t n = read(pipeFds[0], buffer, sizeof buffer - 1);
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  long long bytes = 0;
  if (n > 0 && std::sscanf(buffer, "%lf %lld", &run.seconds, &bytes) == 2 && WIFEXITED(status) &&
      WEXITSTATUS(status) == 0) {
    run.ok = true;
    run.bytes = bytes;
  }
  run.peakMb = usage.ru_maxrss / 1024.0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "--side") == 0) {
    const QString dir = QString::fromLocal8Bit(argv[3]);
    ScriptedDialogs::installNew();
    paths::setProgramFolder(dir);
    SetInstalledPrintersForTesting(QStringList{kPrinter});
    const bool program = std::strcmp(argv[2], "program") == 0;
    const QString pdfPath = dir + (program ? QStringLiteral("/program.pdf") : QStringLiteral("/loop.pdf"));
    QElapsedTimer timer;
    timer.start();
    const QString failure = program ? programSide(dir, pdfPath) : loopSide(dir, pdfPath);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!failure.isEmpty()) {
      std::fprintf(stderr, "%s failed: %s\n", argv[2], qPrintable(failure));
      return 1;
    }
    std::printf("%.6f %lld\n", seconds, QFileInfo(pdfPath).size());
    return 0;
  }

  QTemporaryDir dir;
  ScriptedDialogs::installNew();
  paths::setProgramFolder(dir.path());
  makeData(dir.path());

  Run program, loop;
  for (int run = 0; run < 5; ++run) {
    for (const char* side : {"loop", "program"}) {
      const Run r = runSide(argv[0], side, dir.path());
      if (!r.ok) {
        std::fprintf(stderr, "the %s side failed\n", side);
        return 1;
      }
      Run& best = std::strcmp(side, "program") == 0 ? program : loop;
      if (!best.ok || r.seconds < best.seconds)
        best = Run{r.seconds, r.bytes, qMax(best.peakMb, r.peakMb), true};
      else
        best.peakMb = qMax(best.peakMb, r.peakMb);
    }
  }
  std::printf("bare QPdfWriter loop: %d sheets in %.3f s, PDF %.2f MB, peak memory %.1f MB\n", kRecords, loop.seconds,
              loop.bytes / 1e6, loop.peakMb);
  std::printf("batch print to PDF:   %d sheets in %.3f s, PDF %.2f MB, peak memory %.1f MB\n", kRecords,
              program.seconds, program.bytes / 1e6, program.peakMb);
  std::printf("PDF size ratio: %.2f (goal <= 1.50); peak memory %.1f MB (goal < 150)\n",
              double(program.bytes) / qMax<qint64>(1, loop.bytes), program.peakMb);
  std::printf("time ratio to the bare loop: %.2f (goal <= 1.30)\n", program.seconds / loop.seconds);
  return 0;
}
