// The spreadsheet import of 100,000 records of 20 blocks (CJK texts, numbers,
// dates) from an .xlsx written by libxlsxwriter (shared strings, as a
// spreadsheet program saves them), against the sqlite3 command-line tool
// importing the same rows as CSV:
//
// - ours: what the import dialog runs once the workbook is chosen: the
//   workbook opened and its sheet list read, the sheet loaded for the
//   preview, and every data row checked and written into the bill type's
//   record database in one transaction (events handled as the dialog does);
// - peer: the real sqlite3 binary, one process, its default single thread:
//   `sqlite3 peer.dat` with ".mode csv" and ".import data.csv t" on stdin,
//   into an existing table of the same 20 columns with the same declared
//   types (.import runs in one transaction); the CSV holds the texts the
//   cells hold (numbers as numbers, dates as yyyy-MM-dd).
//
// Both start from an empty database each run, files warm in the page cache;
// best of three runs on each side, taken in turn. The last line is the ratio
// ours / peer; the goal is at most 3.
//
//   records_import_bench [records]      (default 100000)
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "common/spreadsheet/SpreadsheetValues.h"
#include "platform/DaoDatabase.h"
#include "records/RecordDatabaseBuilder.h"
#include "recordentry/SpreadsheetImportController.h"

namespace {

constexpr int kBlocks = 20;
const QString kCode = QStringLiteral("01-A");

// Column kinds by block: CJK text, amount, date, short CJK text, whole number.
enum class Kind { Text, Amount, Date, Short, Whole };
Kind kindOf(int block) { return Kind((block - 1) % 5); }

const char16_t* const kWords[] = {u"北京市朝阳区", u"上海浦东新区", u"广州天河", u"深圳南山科技园", u"杭州西湖",
                                  u"成都高新区",   u"武汉光谷",     u"南京鼓楼", u"西安雁塔",       u"重庆渝中"};
const char16_t* const kShort[] = {u"收据", u"发票", u"支票", u"凭证", u"证书", u"回单", u"借条"};

QString cellText(int row, int block) {
  switch (kindOf(block)) {
    case Kind::Text:
      return QString::fromUtf16(kWords[(row * 7 + block) % 10]) + QStringLiteral("第%1号").arg(row % 977);
    case Kind::Amount:
      return mh::spreadsheet::numberText(double((row * 37 + block) % 100000) / 100.0);
    case Kind::Date:
      return QDate(2020, 1, 1).addDays((row + block) % 1500).toString(QStringLiteral("yyyy-MM-dd"));
    case Kind::Short:
      return QString::fromUtf16(kShort[(row + block) % 7]) + QString::fromUtf16(kShort[row % 7]);
    case Kind::Whole:
      return QString::number(row * 3 + block);
  }
  return {};
}

bool writeWorkbook(const QString& path, int records) {
  const QByteArray file = QFile::encodeName(path);
  lxw_workbook* book = workbook_new(file.constData());
  lxw_format* dateFormat = workbook_add_format(book);
  format_set_num_format(dateFormat, "yyyy-mm-dd");
  lxw_worksheet* sheet = workbook_add_worksheet(book, "明细");
  for (int b = 1; b <= kBlocks; ++b)
    worksheet_write_string(sheet, 0, lxw_col_t(b - 1), QStringLiteral("字块%1").arg(b).toUtf8().constData(), nullptr);
  for (int r = 1; r <= records; ++r) {
    for (int b = 1; b <= kBlocks; ++b) {
      const auto col = lxw_col_t(b - 1);
      const QString text = cellText(r, b);
      switch (kindOf(b)) {
        case Kind::Amount:
        case Kind::Whole:
          worksheet_write_number(sheet, lxw_row_t(r), col, text.toDouble(), nullptr);
          break;
        case Kind::Date: {
          const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
          lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
          worksheet_write_datetime(sheet, lxw_row_t(r), col, &dt, dateFormat);
          break;
        }
        default:
          worksheet_write_string(sheet, lxw_row_t(r), col, text.toUtf8().constData(), nullptr);
      }
    }
  }
  return workbook_close(book) == LXW_NO_ERROR;
}

bool writeCsv(const QString& path, int records) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray line;
  for (int r = 1; r <= records; ++r) {
    line.clear();
    for (int b = 1; b <= kBlocks; ++b) {
      if (b > 1) line += ',';
      line += cellText(r, b).toUtf8();
    }
    line += '\n';
    f.write(line);
  }
  return true;
}

QString schema(const char* name) {
  QFile file(QStringLiteral(MH_SOURCE_DIR "/schema/") + QString::fromUtf8(name));
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

QVector<QChar> roles() {
  QVector<QChar> r(kBlocks + 1, u'0');
  for (int b = 1; b <= kBlocks; ++b) {
    const Kind k = kindOf(b);
    r[b] = k == Kind::Amount || k == Kind::Whole ? u'2' : k == Kind::Date ? u'1' : u'0';
  }
  return r;
}

// Ours, from the workbook chosen to the rows written: ms, -1 on failure.
double importOnce(const QString& workbook, const QString& tplDb, const QString& recordDb, int records) {
  QFile::remove(recordDb);
  mh::RecordDatabaseBuild build{mh::RecordDatabaseMode::New, tplDb, recordDb, {}, roles(), {}};
  if (!mh::BuildRecordDatabase(build).ok) return -1;
  QElapsedTimer timer;
  timer.start();
  mh::SpreadsheetImportController controller(recordDb, kCode, kBlocks);
  if (controller.openWorkbook(workbook)) return -1;
  const double opened = timer.nsecsElapsed() / 1e6;
  const auto events = [] {
    QCoreApplication::processEvents();
    return true;
  };
  if (controller.loadSheet(controller.sheetList().value(0), events) || controller.previewRows() != records) return -1;
  const double loaded = timer.nsecsElapsed() / 1e6;
  const auto result =
      controller.importRows(QStringLiteral("1"), QString::number(records), [&](int, int) { return events(); });
  const double ms = timer.nsecsElapsed() / 1e6;
  std::printf("  workbook opened %.1f ms, sheet loaded %.1f ms, rows written %.1f ms\n", opened, loaded - opened,
              ms - loaded);
  return result.inserted == records ? ms : -1;
}

// The peer: sqlite3 importing the CSV into a fresh table of the same columns.
double peerOnce(const QString& csv, const QString& peerDb, const QString& createTable) {
  QFile::remove(peerDb);
  {
    auto db = mh::dao::Database::open(peerDb, mh::dao::Database::OpenMode::Create);
    db->execute(createTable);
    db->close();
  }
  QElapsedTimer timer;
  timer.start();
  QProcess cli;
  cli.setStandardOutputFile(QProcess::nullDevice());
  cli.start(QStringLiteral("sqlite3"), {peerDb});
  cli.write((QStringLiteral(".mode csv\n.import '") + csv + QStringLiteral("' t\n")).toUtf8());
  cli.closeWriteChannel();
  if (!cli.waitForFinished(600000) || cli.exitCode() != 0) return -1;
  const double ms = timer.nsecsElapsed() / 1e6;
  auto db = mh::dao::Database::open(peerDb);
  const bool all = db->scalar(QStringLiteral("SELECT count(*) FROM t")).toLongLong() > 0;
  db->close();
  return all ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
  QTemporaryDir dir;
  const QString tplDb = dir.filePath(QStringLiteral("mhpy_data.dat"));
  const QString recordDb = dir.filePath(QStringLiteral("data_01-A.dat"));
  const QString peerDb = dir.filePath(QStringLiteral("peer.dat"));
  const QString workbook = dir.filePath(QStringLiteral("明细.xlsx"));
  const QString csv = dir.filePath(QStringLiteral("data.csv"));
  {
    auto t = mh::dao::Database::open(tplDb, mh::dao::Database::OpenMode::Create);
    t->executeScript(schema("record_db.sql"));
    t->close();
  }
  QElapsedTimer timer;
  timer.start();
  if (!writeWorkbook(workbook, records) || !writeCsv(csv, records)) return 1;
  std::printf("records: %d of %d blocks; workbook %.1f MB, CSV %.1f MB, made in %.1f s\n", records, kBlocks,
              QFileInfo(workbook).size() / 1e6, QFileInfo(csv).size() / 1e6, timer.nsecsElapsed() / 1e9);

  // The peer's table: the record table's block columns with their declared types.
  QFile::remove(recordDb);
  mh::RecordDatabaseBuild build{mh::RecordDatabaseMode::New, tplDb, recordDb, {}, roles(), {}};
  if (!mh::BuildRecordDatabase(build).ok) return 1;
  QStringList columns;
  {
    auto db = mh::dao::Database::open(recordDb);
    for (const QVariantList& c :
         db->query(QStringLiteral("SELECT name, type FROM pragma_table_info('pj_rec')")).readAll())
      if (c[0].toString() != QStringLiteral("ID"))
        columns << mh::dao::quoteIdentifier(c[0].toString()) + u' ' + c[1].toString();
    db->close();
  }
  const QString createTable = QStringLiteral("CREATE TABLE t (") + columns.join(QStringLiteral(", ")) + u')';

  double ours = -1;
  double peer = -1;
  for (int run = 0; run < 3; ++run) {
    const double p = peerOnce(csv, peerDb, createTable);
    const double o = importOnce(workbook, tplDb, recordDb, records);
    if (o < 0 || p < 0) {
      std::printf("run %d failed (ours %.1f, peer %.1f)\n", run + 1, o, p);
      return 1;
    }
    std::printf("run %d: import %.1f ms; sqlite3 .import %.1f ms\n", run + 1, o, p);
    ours = ours < 0 ? o : std::min(ours, o);
    peer = peer < 0 ? p : std::min(peer, p);
  }
  std::printf("best: import from .xlsx %.1f ms; sqlite3 .import of the CSV %.1f ms\n", ours, peer);
  std::printf("ratio %.3f\n", ours / peer);
  return 0;
}
