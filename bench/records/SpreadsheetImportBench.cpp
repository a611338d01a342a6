// The spreadsheet import of 1,000,000 records of 20 blocks (CJK texts,
// numbers, dates) from an .xlsx, against the sqlite3 command-line tool
// importing the same rows as CSV:
//
// - the workbook is laid out as spreadsheet programs save one: texts in the
//   shared-string table, numbers plain, dates as day numbers in a date
//   style, every row and cell with its reference, deflated;
// - ours: a process doing what the import dialog runs once the workbook is
//   chosen: the workbook opened and its sheet list read, the sheet loaded
//   for the preview (read through, its row count found), and every data row
//   taken, checked and written into the bill type's record database in one
//   transaction (events handled as the dialog does);
// - peer: the real sqlite3 binary, its default single thread: `sqlite3
//   peer.dat` with ".mode csv" and ".import data.csv t" on stdin, into an
//   existing table of the same 20 columns with the same declared types
//   (.import runs in one transaction); the CSV holds the texts the cells hold
//   (numbers as numbers, dates as yyyy-MM-dd).
//
// Both are whole processes timed from start to exit, each from an empty
// database, files warm in the page cache. Each round runs both sides, the
// order swapped every round; a round's ratios are ours / peer of the wall
// time and of the CPU time (user + system of the process and its threads:
// on a busy machine threads gain nothing, so CPU counts as much as wall).
// The figures are the medians of the rounds' ratios, printed with the load
// average and each side's peak memory (its maximum resident set). The last
// line is the median wall ratio; the goals are at most 3 (wall) and 4 (CPU).
//
//   records_import_bench [records [rounds]]   (1000000 5)
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <zip.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchRounds.h"
#include "common/spreadsheet/SpreadsheetValues.h"
#include "platform/DaoDatabase.h"
#include "records/RecordDatabaseBuilder.h"
#include "recordentry/SpreadsheetImportController.h"

extern char** environ;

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

QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// The workbook, its sheet XML streamed to a file first (a large sheet is
// never built in memory) and zipped with libzip.
bool writeWorkbook(const QString& path, const QString& scratch, int records) {
  const QString sheetFile = scratch + QStringLiteral("/sheet1.xml");
  const QString sharedFile = scratch + QStringLiteral("/sharedStrings.xml");
  QHash<QString, int> shared;
  QStringList sharedOrder;
  qint64 sharedUses = 0;
  const auto sharedIndex = [&](const QString& text) {
    ++sharedUses;
    auto it = shared.constFind(text);
    if (it != shared.cend()) return *it;
    sharedOrder << text;
    return *shared.insert(text, int(sharedOrder.size()) - 1);
  };
  {
    QFile f(sheetFile);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<dimension ref=\"A1:T" +
           QByteArray::number(records + 1) + "\"/><sheetData>";
    for (int r = 0; r <= records; ++r) {
      const QByteArray rowNumber = QByteArray::number(r + 1);
      out += "<row r=\"" + rowNumber + "\" spans=\"1:20\">";
      for (int b = 1; b <= kBlocks; ++b) {
        const QByteArray ref = mh::spreadsheet::columnLetters(b).toLatin1() + rowNumber;
        if (r == 0) {
          out += "<c r=\"" + ref + "\" t=\"s\"><v>" +
                 QByteArray::number(sharedIndex(QStringLiteral("字块%1").arg(b))) + "</v></c>";
          continue;
        }
        const QString text = cellText(r, b);
        switch (kindOf(b)) {
          case Kind::Amount:
          case Kind::Whole:
            out += "<c r=\"" + ref + "\"><v>" + text.toLatin1() + "</v></c>";
            break;
          case Kind::Date:
            out += "<c r=\"" + ref + "\" s=\"1\"><v>" +
                   QByteArray::number(QDate(1899, 12, 30).daysTo(QDate::fromString(text, Qt::ISODate))) + "</v></c>";
            break;
          default:
            out += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(sharedIndex(text)) + "</v></c>";
        }
      }
      out += "</row>";
      if (out.size() > (1 << 20)) {
        f.write(out);
        out.clear();
      }
    }
    out += "</sheetData></worksheet>";
    f.write(out);
  }
  {
    QFile f(sharedFile);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
                     QByteArray::number(sharedUses) + "\" uniqueCount=\"" + QByteArray::number(sharedOrder.size()) +
                     "\">";
    for (const QString& s : sharedOrder) out += "<si><t>" + escaped(s) + "</t></si>";
    out += "</sst>";
    f.write(out);
  }
  const std::vector<std::pair<const char*, QByteArray>> parts = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/xl/workbook.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
       "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
       "<Override PartName=\"/xl/sharedStrings.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
       "<Override PartName=\"/xl/styles.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
       "<sheets><sheet name=\"" +
           escaped(QStringLiteral("明细")) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
       "Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
       "Target=\"sharedStrings.xml\"/>"
       "<Relationship Id=\"rId3\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
       "Target=\"styles.xml\"/></Relationships>"},
      {"xl/styles.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
       "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
       "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/></numFmts>"
       "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
       "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
       "</cellXfs></styleSheet>"},
  };
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) return false;
  for (const auto& [name, bytes] : parts) {
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) return false;
  }
  for (const auto& [name, file] : {std::pair{"xl/worksheets/sheet1.xml", sheetFile},
                                   std::pair{"xl/sharedStrings.xml", sharedFile}}) {
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
    if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) return false;
  }
  const bool closed = zip_close(archive) == 0;  // the parts' buffers are read here
  QFile::remove(sheetFile);
  QFile::remove(sharedFile);
  return closed;
}

bool writeCsv(const QString& path, int records) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray out;
  for (int r = 1; r <= records; ++r) {
    for (int b = 1; b <= kBlocks; ++b) {
      if (b > 1) out += ',';
      out += cellText(r, b).toUtf8();
    }
    out += '\n';
    if (out.size() > (1 << 20)) {
      f.write(out);
      out.clear();
    }
  }
  f.write(out);
  return true;
}

QString schema(const char* name) {
  QFile file(QStringLiteral(MH_SOURCE_DIR "/schema/") + QString::fromUtf8(name));
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

QVector<mh::StatisticRole> roles() {
  QVector<mh::StatisticRole> r;
  for (int b = 1; b <= kBlocks; ++b) {
    const Kind k = kindOf(b);
    r << (k == Kind::Amount || k == Kind::Whole ? mh::StatisticRole::Amount
           : k == Kind::Date                      ? mh::StatisticRole::Date
                                                  : mh::StatisticRole::None);
  }
  return r;
}

bool buildRecordDb(const QString& tplDb, const QString& recordDb) {
  QFile::remove(recordDb);
  mh::RecordDatabaseBuild build{mh::RecordDatabaseMode::New, tplDb, recordDb, {}, roles(), {}};
  return mh::BuildRecordDatabase(build).ok;
}

// The child process of one measured import: 0 when every record went in.
int importChild(const QString& workbook, const QString& recordDb, int records) {
  QElapsedTimer timer;
  timer.start();
  mh::SpreadsheetImportController controller(recordDb, kCode, kBlocks);
  if (controller.openWorkbook(workbook)) return 2;
  const double opened = timer.nsecsElapsed() / 1e6;
  const auto events = [] {
    QCoreApplication::processEvents();
    return true;
  };
  if (controller.loadSheet(controller.sheetList().value(0), events) || controller.previewRows() != records) return 3;
  const double loaded = timer.nsecsElapsed() / 1e6;
  const auto result =
      controller.importRows(QStringLiteral("1"), QString::number(records), [&](int, int) { return events(); });
  const double ms = timer.nsecsElapsed() / 1e6;
  QFile status(QStringLiteral("/proc/self/status"));
  QByteArray peak = "?";
  if (status.open(QIODevice::ReadOnly))
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmHWM:")) peak = line.mid(6).trimmed();
  std::printf("    ours: workbook opened %.1f ms, sheet loaded %.1f ms, rows written %.1f ms; own peak %s\n", opened,
              loaded - opened, ms - loaded, peak.constData());
  std::fflush(stdout);
  return result.inserted == records ? 0 : 4;
}

struct Run {
  double ms = -1;
  double cpuMs = 0;  // user + system, every thread of the process
  double peakMb = 0;
};

// Runs argv to its exit, stdin from inputFile ("" = none), stdout to
// /dev/null unless keepOutput: wall time, CPU time and peak resident memory.
Run measure(const std::vector<QByteArray>& args, const QByteArray& inputFile, bool keepOutput) {
  std::vector<char*> argv;
  for (const QByteArray& a : args) argv.push_back(const_cast<char*>(a.constData()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!inputFile.isEmpty()) posix_spawn_file_actions_addopen(&actions, 0, inputFile.constData(), O_RDONLY, 0);
  if (!keepOutput) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::fflush(stdout);
  QElapsedTimer timer;
  timer.start();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Run run;
  if (spawned != 0) return run;
  // The child's own high-water mark, read while it runs (the rusage of a
  // spawned child also counts the spawning process's memory).
  const QByteArray status = "/proc/" + QByteArray::number(pid) + "/status";
  qint64 peakKb = 0;
  int exit = 0;
  struct rusage usage {};
  for (;;) {
    const pid_t done = wait4(pid, &exit, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0) return run;
    QFile file(QString::fromLatin1(status));
    if (file.open(QIODevice::ReadOnly))
      for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) peakKb = std::max(peakKb, line.mid(6).trimmed().split(' ').value(0).toLongLong());
    usleep(2000);
  }
  const double ms = timer.nsecsElapsed() / 1e6;
  if (!WIFEXITED(exit) || WEXITSTATUS(exit) != 0) return run;
  run.ms = ms;
  const auto msOf = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  run.cpuMs = msOf(usage.ru_utime) + msOf(usage.ru_stime);
  run.peakMb = peakKb / 1024.0;
  return run;
}

struct Result {
  double wallRatio = -1;  // the median of the rounds' ratios
  double cpuRatio = -1;
};

Result benchSize(const QString& self, int records, int rounds) {
  QTemporaryDir dir;
  const QString tplDb = dir.filePath(QStringLiteral("mhpy_data.dat"));
  const QString recordDb = dir.filePath(QStringLiteral("data_01-A.dat"));
  const QString peerDb = dir.filePath(QStringLiteral("peer.dat"));
  const QString workbook = dir.filePath(QStringLiteral("明细.xlsx"));
  const QString csv = dir.filePath(QStringLiteral("data.csv"));
  const QString commands = dir.filePath(QStringLiteral("commands.txt"));
  Result result;
  {
    auto t = mh::dao::Database::open(tplDb, mh::dao::Database::OpenMode::Create);
    t->executeScript(schema("record_db.sql"));
    t->close();
  }
  QElapsedTimer timer;
  timer.start();
  if (!writeWorkbook(workbook, dir.path(), records) || !writeCsv(csv, records)) return result;
  std::printf("%d records of %d blocks: workbook %.1f MB, CSV %.1f MB, made in %.1f s\n", records, kBlocks,
              QFileInfo(workbook).size() / 1e6, QFileInfo(csv).size() / 1e6, timer.nsecsElapsed() / 1e9);

  // The peer's table: the record table's block columns with their declared types.
  if (!buildRecordDb(tplDb, recordDb)) return result;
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
  {
    QFile f(commands);
    if (!f.open(QIODevice::WriteOnly)) return result;
    f.write((QStringLiteral(".mode csv\n.import '") + csv + QStringLiteral("' t\n")).toUtf8());
  }

  const auto runPeer = [&] {
    QFile::remove(peerDb);
    {
      auto db = mh::dao::Database::open(peerDb, mh::dao::Database::OpenMode::Create);
      db->execute(createTable);
      db->close();
    }
    const Run p = measure({"sqlite3", QFile::encodeName(peerDb)}, QFile::encodeName(commands), false);
    auto db = mh::dao::Database::open(peerDb);
    const bool all = db->scalar(QStringLiteral("SELECT count(*) FROM t")).toLongLong() == records;
    db->close();
    return all ? p : Run{};
  };
  const auto runOurs = [&] {
    if (!buildRecordDb(tplDb, recordDb)) return Run{};
    return measure({QFile::encodeName(self), "--import", QFile::encodeName(workbook), QFile::encodeName(recordDb),
                    QByteArray::number(records)},
                   {}, true);
  };
  std::vector<double> wallRatios, cpuRatios, ours, peer, oursCpu, peerCpu, oursPeak, peerPeak;
  for (int round = 1; round <= rounds; ++round) {
    // The order swapped every round: neither side always runs second.
    Run o, p;
    if (round % 2 == 1) {
      p = runPeer();
      o = runOurs();
    } else {
      o = runOurs();
      p = runPeer();
    }
    if (o.ms < 0 || p.ms < 0) {
      std::printf("round %d failed (ours %.1f, peer %.1f)\n", round, o.ms, p.ms);
      return result;
    }
    std::printf("  round %d (%s first): import %.1f ms, CPU %.1f ms, peak %.1f MB; sqlite3 .import %.1f ms, CPU %.1f ms, "
                "peak %.1f MB; wall ratio %.3f, CPU ratio %.3f; %s\n",
                round, round % 2 == 1 ? "peer" : "ours", o.ms, o.cpuMs, o.peakMb, p.ms, p.cpuMs, p.peakMb, o.ms / p.ms,
                o.cpuMs / p.cpuMs, bench::LoadAverageText().constData());
    std::fflush(stdout);
    wallRatios.push_back(o.ms / p.ms);
    cpuRatios.push_back(o.cpuMs / p.cpuMs);
    ours.push_back(o.ms);
    peer.push_back(p.ms);
    oursCpu.push_back(o.cpuMs);
    peerCpu.push_back(p.cpuMs);
    oursPeak.push_back(o.peakMb);
    peerPeak.push_back(p.peakMb);
  }
  result.wallRatio = bench::Median(wallRatios);
  result.cpuRatio = bench::Median(cpuRatios);
  std::printf("%d records, medians of %d rounds: import from .xlsx %.1f ms wall, %.1f ms CPU (peak %.1f MB); "
              "sqlite3 .import of the CSV %.1f ms wall, %.1f ms CPU (peak %.1f MB)\n",
              records, rounds, bench::Median(ours), bench::Median(oursCpu),
              *std::max_element(oursPeak.begin(), oursPeak.end()), bench::Median(peer), bench::Median(peerCpu),
              *std::max_element(peerPeak.begin(), peerPeak.end()));
  std::printf("median of the rounds' ratios: wall %.3f, CPU %.3f; %s\n", result.wallRatio, result.cpuRatio,
              bench::LoadAverageText().constData());
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 5 && QByteArray(argv[1]) == "--import")
    return importChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt());
  const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
  const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
  const QString self = QCoreApplication::applicationFilePath();
  bench::PrintLoadAverage("before");
  const Result headline = benchSize(self, records, rounds);
  if (headline.wallRatio < 0) return 1;
  bench::PrintLoadAverage("after");
  std::printf("ratio %.3f\n", headline.wallRatio);
  return 0;
}
