// A batch print of 1,000 and of 10,000 different stored records of a 20-block
// bill type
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
// (this binary with --side), alternated five times; the median time of each
// counts, and peak memory is each process's own peak resident memory.
//
// Prints time, PDF size and peak memory of both per size; the last line is
// the larger time ratio (goal: at most 1.3x in time at both sizes, 1.5x in
// size, below 150 MB).
//
//   printing_sheets_bench [records ...]      (default 1000 10000)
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
#include <vector>

#include "BenchRounds.h"
#include "printing/ForwardingSheetSink.h"
#include "printing/PdfSheetSink.h"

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
#include "printing/PrintRoutine.h"
#include "printing/StoredPhotos.h"
#include "records/RecordDatabaseBuilder.h"
#include "records/RecordStore.h"
#include "records/RecordsAtRows.h"

using namespace mh;
using namespace mh::printing;

namespace {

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

void makeData(const QString& dir, int records) {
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
  QVector<StatisticRole> roles(kBlocks, StatisticRole::None);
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
  for (int r = 1; r <= records; ++r) {
    QVariantList values;
    for (int i = 1; i <= kBlocks; ++i) values << textOf(r, i);
    db->execute(sql, values);
  }
  t.commit();
  db->close();
  WriteIniValue(kPrinter, QStringLiteral("打印背景图"), QStringLiteral("1"));
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("默认打印机"), kPrinter);
}

// As the main window does: row r of the record grid is the r-th newest
// record, read by its ID through the open bill type's one connection (a
// batch's rows a few at a time, by one statement), its photos through the
// same connection.
class StoredRecordSources : public PrintSources {
 public:
  StoredRecordSources(const RecordStore& store, const BillTemplate& tpl, int records)
      : store_(store), tpl_(tpl), records_(records) {}
  std::optional<ShownRecord> shownRecord() override { return std::nullopt; }
  std::optional<BillRecord> recordAtRow(int row) override {
    BillRecord record = store_.recordById(records_ + 1 - row);
    if (record.id == 0) return std::nullopt;
    return record;
  }
  QVector<std::optional<BillRecord>> recordsAtRows(int firstRow, int lastRow) override {
    return RecordsAtRows(store_, firstRow, lastRow, [this](int row) { return qint64(records_ + 1 - row); });
  }
  void showGridRow(int) override {}
  bool typingUnsaved() override { return false; }
  void showTexts(const QVector<QString>&) override {}
  void showNotices(const EngineNotices&) override {}
  QHash<BlockNumber, QImage> storedPhotos(const BillRecord& record) override { return StoredPhotos(store_, tpl_, record); }
  QImage signature(const QString&) override { return {}; }

 private:
  const RecordStore& store_;
  const BillTemplate& tpl_;
  int records_;
};

// Every sheet of a batch into one PDF, opened with the first sheet.
class OnePdf : public SheetSinkFactory {
 public:
  explicit OnePdf(QString path) : path_(std::move(path)) {}
  std::unique_ptr<SheetSink> open(const SheetSetup& setup) const override {
    if (!pdf) pdf = std::make_unique<PdfSheetSink>(path_, setup, kDpi);
    return std::make_unique<ForwardingSheetSink>(*pdf);
  }
  mutable std::unique_ptr<PdfSheetSink> pdf;

 private:
  QString path_;
};

// The program: the batch dialog's choice of every record, the batch loop.
QString programSide(const QString& dir, const QString& pdfPath, int records) {
  OpenBill bill;
  bill.tpl = makeBill(dir);
  bill.locked = true;
  const RecordStore store(RecordDatabasePath(kCode), kCode);
  StoredRecordSources sources(store, bill.tpl, records);
  PrintRoutine routine(bill, sources);
  const OnePdf onePdf(pdfPath);
  const std::unique_ptr<PdfSheetSink>& pdf = onePdf.pdf;
  routine.setSinkFactory(onePdf);
  DialogScript script;
  script->answers.enqueue(Dialogs::Answer::Yes);  // "开始批量打印"'s confirmation
  BatchPrintController dialog(bill, store.count());
  dialog.load();
  dialog.setRange(0, records - 1);
  if (!dialog.start()) return QStringLiteral("batch not started");
  const QVector<BatchResultRow> rows = RunBatch(routine, dialog, Watermark{});
  const QString finished = pdf ? pdf->finish() : QStringLiteral("no sheet");
  if (!finished.isEmpty()) return finished;
  for (const BatchResultRow& row : rows)
    if (row.result != QStringLiteral("成功")) return row.result;
  return rows.size() == records ? QString() : QStringLiteral("%1 records printed").arg(rows.size());
}

// The peer: a bare QPdfWriter loop over the same records.
QString loopSide(const QString& dir, const QString& pdfPath, int records) {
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
  return pages == records ? QString() : QStringLiteral("%1 pages").arg(pages);
}

struct Side {
  std::vector<double> seconds;
  qint64 bytes = 0;
  long peakKb = 0;
};

// One side in a process of its own: false when it failed.
bool runSide(const char* side, const QString& dir, int records, Side& into) {
  const bench::ChildRun run = bench::RunChild(QCoreApplication::applicationFilePath(),
                                              {QStringLiteral("--side"), QString::fromLatin1(side), dir,
                                               QString::number(records)},
                                              true);
  const QList<QByteArray> figures = run.output.trimmed().split(' ');
  if (!run.ok() || figures.size() != 2) return false;
  into.seconds.push_back(figures[0].toDouble());
  into.bytes = figures[1].toLongLong();
  into.peakKb = std::max(into.peakKb, run.peakKb);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 5 && std::strcmp(argv[1], "--side") == 0) {
    const QString dir = QString::fromLocal8Bit(argv[3]);
    const int records = QByteArray(argv[4]).toInt();
    ScriptedDialogs::installNew();
    paths::setProgramFolder(dir);
    SetInstalledPrintersForTesting(QStringList{kPrinter});
    const bool program = std::strcmp(argv[2], "program") == 0;
    const QString pdfPath = dir + (program ? QStringLiteral("/program.pdf") : QStringLiteral("/loop.pdf"));
    QElapsedTimer timer;
    timer.start();
    const QString failure = program ? programSide(dir, pdfPath, records) : loopSide(dir, pdfPath, records);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!failure.isEmpty()) {
      std::fprintf(stderr, "%s failed: %s\n", argv[2], qPrintable(failure));
      return 1;
    }
    std::printf("%.6f %lld\n", seconds, QFileInfo(pdfPath).size());
    return 0;
  }
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << QByteArray(argv[i]).toInt();
  if (sizes.isEmpty()) sizes = {1000, 10000};

  bench::PrintLoadAverage("before");
  double worst = 0;
  for (const int records : sizes) {
    QTemporaryDir dir;
    ScriptedDialogs::installNew();
    paths::setProgramFolder(dir.path());
    makeData(dir.path(), records);
    Side program, loop;
    for (int round = 0; round < 5; ++round) {
      // The order swaps every round, so neither side always runs second.
      const bool loopFirst = round % 2 == 0;
      for (const bool isLoop : {loopFirst, !loopFirst}) {
        if (!runSide(isLoop ? "loop" : "program", dir.path(), records, isLoop ? loop : program)) {
          std::fprintf(stderr, "the %s side failed\n", isLoop ? "loop" : "program");
          return 1;
        }
      }
    }
    const double ratio = bench::Median(program.seconds) / bench::Median(loop.seconds);
    worst = std::max(worst, ratio);
    std::printf("%d records:\n", records);
    std::printf("  bare QPdfWriter loop: median %.3f s, PDF %.2f MB, peak memory %.1f MB\n",
                bench::Median(loop.seconds), loop.bytes / 1e6, loop.peakKb / 1024.0);
    std::printf("  batch print to PDF:   median %.3f s, PDF %.2f MB, peak memory %.1f MB\n",
                bench::Median(program.seconds), program.bytes / 1e6, program.peakKb / 1024.0);
    std::printf("  PDF size ratio %.2f (goal <= 1.50); peak memory ratio %.2f (goal < 150 MB); time ratio %.2f\n",
                double(program.bytes) / qMax<qint64>(1, loop.bytes),
                double(program.peakKb) / std::max(1L, loop.peakKb), ratio);
    std::fflush(stdout);
  }
  bench::PrintLoadAverage("after");
  std::printf("largest time ratio to the bare loop: %.2f (goal <= 1.30)\n", worst);
  return 0;
}
