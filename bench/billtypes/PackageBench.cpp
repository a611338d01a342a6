// Template package export and import as the user runs them from the tools
// panel, for a bill type with 100,000 and 1,000,000 records (8 blocks: texts,
// amounts, a date) and 1,000 photos of 20 KB.
//
// Export: the whole command (the tidy-up of the record database it runs
// first, the package written from the main database template, the records
// copied in), against the peer `sqlite3 data_01-01.dat "VACUUM INTO 'x'"`:
// the sqlite3 command-line tool writing a compacted copy of the record
// database in one process, one thread.
//
// Import: the whole command into another program folder that lacks the bill
// type (its record database is made from the package; the category is known),
// against the peer "a plain SQL copy of the same tables between two SQLite
// files": one `sqlite3` process that attaches the package, makes the four
// record tables with the package's own table definitions and copies every
// row with INSERT INTO t SELECT * FROM p.data_t in one transaction (the
// engine's table-to-table transfer, the fastest plain copy there is).
//
// Each size runs five rounds, the order of the sides swapped every round,
// and prints the median of each side. The export runs in a process of its
// own (this program with --export), so its peak memory is its own, printed
// beside the peak of the sqlite3 process. Usage: billtypes_package_bench
// [records ...]   (default 100000 1000000). The last line is the largest
// ratio of all.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchRecords.h"
#include "BenchRounds.h"

#include "billtypes/TemplateExport.h"
#include "billtypes/TemplateImportCommand.h"
#include "billtypes/WizardServices.h"
#include "platform/DaoDatabase.h"
#include "platform/Gbk.h"
#include "platform/PathRules.h"
#include "platform/ScriptedDialogs.h"

namespace {

constexpr int kPhotos = 1000;
constexpr int kBlocks = 8;
constexpr int kPhotoBytes = 20000;
const QString kCode = QStringLiteral("01-01");

void makeFolder(const QString& folder) {
  QDir(folder).mkpath(QStringLiteral("data"));
  auto db =
      mh::dao::Database::open(folder + QStringLiteral("/data/mhpy_bill.pr1"), mh::dao::Database::OpenMode::Create);
  db->executeScript(bench::SchemaText("main_db.sql"));
  db->close();
  QFile::copy(folder + QStringLiteral("/data/mhpy_bill.pr1"), folder + QStringLiteral("/data/mhpy_bill.pr2"));
  auto rec =
      mh::dao::Database::open(folder + QStringLiteral("/data/mhpy_data.dat"), mh::dao::Database::OpenMode::Create);
  rec->executeScript(bench::SchemaText("record_db.sql"));
  rec->close();
  QFile ini(folder + QStringLiteral("/billsort.ini"));
  ini.open(QIODevice::WriteOnly);
  ini.write(mh::gbk::encode(QStringLiteral("[票据种类]\r\n01=支票\r\n")));
}

// Block roles: 3 and 6 amounts, 8 a date, the others texts.
QChar roleOf(int block) { return block == 8 ? QChar(u'1') : (block % 3 == 0 ? QChar(u'2') : QChar(u'0')); }

void fillSource(const QString& folder, int records) {
  auto db = mh::dao::Database::open(folder + QStringLiteral("/data/mhpy_bill.pr2"));
  db->execute(
      QStringLiteral(
          "INSERT INTO zhong ([票据代码], [票种名称], PaperWidthMM, PaperHeightMM) VALUES (?, '收据', 210, 99)"),
      {kCode});
  for (int i = 1; i <= kBlocks; ++i)
    db->execute(
        QStringLiteral("INSERT INTO shuxing ([字块序号], [隶属票种], AutoMode, StatRole) VALUES (?, ?, '0/0', ?)"),
        {i, kCode, QString(roleOf(i))});
  db->close();

  // The record database as the program builds it: the template, one typed
  // column per block, the placeholder column dropped.
  const QString path = folder + QStringLiteral("/data/data_01-01.dat");
  QFile::copy(folder + QStringLiteral("/data/mhpy_data.dat"), path);
  auto rec = mh::dao::Database::open(path);
  auto t = rec->transaction();
  for (int i = 1; i <= kBlocks; ++i) {
    const QChar role = roleOf(i);
    const QString type = role == u'1'   ? QStringLiteral("DATE")
                         : role == u'2' ? QStringLiteral("DOUBLE")
                                        : QStringLiteral("TEXT(250)");
    rec->execute(
        QStringLiteral("ALTER TABLE pj_rec ADD COLUMN [第%1列] %2").arg(i).arg(mh::dao::columnDefinition(type)));
  }
  rec->execute(QStringLiteral("ALTER TABLE pj_rec DROP COLUMN [保留文本]"));
  rec->execute(
      QStringLiteral("INSERT INTO pj_rec ([第1列],[第2列],[第3列],[第4列],[第5列],[第6列],[第7列],[第8列]) "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                     "SELECT '客户' || i || '第1项', '客户' || i || '第2项', i * 1.25 + 3, '客户' || i || '第4项', "
                     "'客户' || i || '第5项', i * 1.25 + 6, '客户' || i || '第7项', date('2020-01-01', '+' || (i % "
                     "1500) || ' days') "
                     "FROM n"),
      {records});
  rec->execute(QStringLiteral("INSERT INTO photo ([票据代码], [票据记录号], [字段号], PhotoPicture) "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                              "SELECT ?2, CAST(i * 97 AS TEXT), '3', randomblob(?3) FROM n"),
               {kPhotos, kCode, kPhotoBytes});
  t.commit();
  rec->close();
}

// The benchmark's operator may do everything.
struct AllowingWizardHost : mh::billtypes::WizardHost {
  bool checkPermission(mh::ProtectedAction) override { return true; }
  void refreshTree() override {}
  void openBillTypeImported() override {}
};

double seconds(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e9; }

// The export command as the user runs it from the tools panel, on the bill
// type open in the main window, records included; prints its time in
// seconds (the command alone, not this process's start) and the first line
// of its closing message.
int exportOnly(const QString& folder, const QString& package) {
  mh::billtypes::WizardServices services;
  mh::OpenBill openBill;
  services.openBill = &openBill;
  AllowingWizardHost host;
  services.host = &host;
  mh::DialogScript script;
  mh::paths::setProgramFolder(folder);
  openBill.tpl.code = kCode;
  script->paths.enqueue(package);
  script->answers.enqueue(mh::Dialogs::Answer::Yes);  // with the records
  QElapsedTimer timer;
  timer.start();
  mh::billtypes::ExportTemplate(services);
  const double s = seconds(timer);
  std::printf("%.6f %s\n", s, qPrintable(script->last()->text.section(QStringLiteral("\r\n"), 0, 0)));
  return QFileInfo::exists(package) ? 0 : 1;
}

double runSqlite(const QStringList& arguments, const QByteArray& input = QByteArray()) {
  QProcess cli;
  QElapsedTimer timer;
  timer.start();
  cli.start(QStringLiteral("sqlite3"), arguments);
  if (!input.isEmpty()) {
    cli.write(input);
    cli.closeWriteChannel();
  }
  cli.waitForFinished(-1);
  const double s = seconds(timer);
  if (cli.exitCode() != 0) std::printf("sqlite3 failed: %s\n", cli.readAllStandardError().constData());
  return s;
}

// The peer's script: the package's own table definitions under the record
// tables' names, and one INSERT .. SELECT * per table.
QByteArray plainCopyScript(const QString& package) {
  auto db = mh::dao::Database::open(package);
  QByteArray script = "ATTACH '" + package.toUtf8() + "' AS p;\nBEGIN;\n";
  for (auto rs = db->query(QStringLiteral(
           "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name LIKE 'data\\_%' ESCAPE '\\'"));
       !rs.eof(); rs.moveNext()) {
    const QString name = rs.text(0).mid(5);
    QString sql = rs.text(1);
    sql.replace(sql.indexOf(rs.text(0)), rs.text(0).size(), name);
    script += sql.toUtf8() + ";\nINSERT INTO main.\"" + name.toUtf8() + "\" SELECT * FROM p.\"" + rs.text(0).toUtf8() +
              "\";\n";
  }
  db->close();
  return script + "COMMIT;\n";
}

struct Figures {
  double exported = 0, vacuum = 0, imported = 0, copied = 0;
  long exportPeakKb = 0, vacuumPeakKb = 0;
};

// Five rounds, the order of the sides swapped each round, on one set of
// data; the median of each.
Figures measure(int records) {
  QTemporaryDir source, home;
  qputenv("HOME", home.path().toUtf8());
  makeFolder(source.path());
  fillSource(source.path(), records);
  const QString recordDb = source.path() + QStringLiteral("/data/data_01-01.dat");

  mh::billtypes::WizardServices services;
  mh::OpenBill openBill;  // the bill type open in the main window
  openBill.tpl.code = kCode;
  services.openBill = &openBill;
  AllowingWizardHost host;
  services.host = &host;
  mh::DialogScript script;
  std::vector<double> exported, vacuum, imported, copied;
  Figures f;
  for (int round = 0; round < 5; ++round) {
    QTemporaryDir target, copies, peer;
    makeFolder(target.path());
    const QString package = copies.path() + QStringLiteral("/pkg.mhpy");

    const auto runVacuum = [&] {
      const bench::ChildRun run = bench::RunChild(
          QStringLiteral("sqlite3"), {recordDb, QStringLiteral("VACUUM INTO '%1/vacuum.dat'").arg(copies.path())});
      vacuum.push_back(run.ms / 1e3);
      f.vacuumPeakKb = std::max(f.vacuumPeakKb, run.peakKb);
    };
    if (round % 2 == 0) runVacuum();
    const bench::ChildRun run = bench::RunChild(QCoreApplication::applicationFilePath(),
                                                {QStringLiteral("--export"), source.path(), package}, true);
    if (!run.ok()) {
      std::printf("  the export failed\n");
      return {};
    }
    exported.push_back(run.output.split(' ').value(0).toDouble());
    f.exportPeakKb = std::max(f.exportPeakKb, run.peakKb);
    if (round == 0) std::printf("  export: %s", run.output.mid(run.output.indexOf(' ') + 1).constData());
    if (round % 2 == 1) runVacuum();

    copied.push_back(runSqlite({peer.path() + QStringLiteral("/data_01-01.dat")}, plainCopyScript(package)));

    mh::paths::setProgramFolder(target.path());
    script->paths.enqueue(package);
    QElapsedTimer timer;
    timer.start();
    mh::billtypes::ImportTemplate(services);
    imported.push_back(seconds(timer));
    if (round == 0) {
      std::printf("  import: %s\n", qPrintable(script->last()->text.section(QStringLiteral("\r\n"), 0, 0)));
      auto check = mh::dao::Database::open(target.path() + QStringLiteral("/data/data_01-01.dat"));
      std::printf("  records imported %lld, photos %lld; record database %.1f MB, package %.1f MB\n",
                  check->scalar(QStringLiteral("SELECT count(*) FROM pj_rec")).toLongLong(),
                  check->scalar(QStringLiteral("SELECT count(*) FROM photo")).toLongLong(),
                  QFileInfo(recordDb).size() / 1e6, QFileInfo(package).size() / 1e6);
      check->close();
    }
  }
  f.exported = bench::Median(exported);
  f.vacuum = bench::Median(vacuum);
  f.imported = bench::Median(imported);
  f.copied = bench::Median(copied);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 4 && QByteArray(argv[1]) == "--export")
    return exportOnly(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << QString::fromLocal8Bit(argv[i]).toInt();
  if (sizes.isEmpty()) sizes = {100000, 1000000};
  bench::PrintLoadAverage("before");
  double worst = 0;
  for (const int records : sizes) {
    std::printf("%d records, %d photos:\n", records, kPhotos);
    const Figures f = measure(records);
    if (f.vacuum <= 0 || f.copied <= 0) return 1;
    std::printf(
        "  export (tidy-up included): median %.3f s, peak memory %.1f MB; sqlite3 VACUUM INTO: median %.3f s, peak "
        "memory %.1f MB; ratio %.2f\n",
        f.exported, f.exportPeakKb / 1024.0, f.vacuum, f.vacuumPeakKb / 1024.0, f.exported / f.vacuum);
    std::printf("  import: median %.3f s; sqlite3 plain copy of the tables: median %.3f s; ratio %.2f\n", f.imported,
                f.copied, f.imported / f.copied);
    std::fflush(stdout);
    worst = std::max({worst, f.exported / f.vacuum, f.imported / f.copied});
  }
  bench::PrintLoadAverage("after");
  std::printf("largest ratio (goal: export 1.3, import 1.5): %.2f\n", worst);
  return 0;
}
