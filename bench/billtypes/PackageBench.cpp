// Exports a bill type with 100,000 records and 1,000 photos into a template
// package and imports it into a fresh program folder, and compares both with
// copying the record database file with cp.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "billtypes/RecordTables.h"
#include "billtypes/TemplateExport.h"
#include "billtypes/TemplateImport.h"
#include "platform/DaoDatabase.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kPhotos = 1000;
constexpr int kBlocks = 8;
constexpr int kPhotoBytes = 20000;
const QString kCode = QStringLiteral("01-01");

QString schema(const char* name) {
  QFile file(QStringLiteral(MH_SOURCE_DIR "/schema/") + QString::fromLatin1(name));
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

void makeFolder(const QString& folder) {
  QDir(folder).mkpath(QStringLiteral("data"));
  auto db = mh::dao::Database::open(folder + QStringLiteral("/data/mhpy_bill.pr1"), mh::dao::Database::OpenMode::Create);
  db->executeScript(schema("main_db.sql"));
  db->close();
  QFile::copy(folder + QStringLiteral("/data/mhpy_bill.pr1"), folder + QStringLiteral("/data/mhpy_bill.pr2"));
}

void fillSource(const QString& folder) {
  auto db = mh::dao::Database::open(folder + QStringLiteral("/data/mhpy_bill.pr2"));
  db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称], PaperWidthMM, PaperHeightMM) VALUES (?, '收据', 210, 99)"),
              {kCode});
  for (int i = 1; i <= kBlocks; ++i)
    db->execute(QStringLiteral("INSERT INTO shuxing ([字块序号], [隶属票种], AutoMode) VALUES (?, ?, '0/0')"), {i, kCode});
  db->close();

  auto rec = mh::dao::Database::open(folder + QStringLiteral("/data/data_01-01.dat"), mh::dao::Database::OpenMode::Create);
  rec->executeScript(schema("record_db.sql"));
  for (int i = 1; i <= kBlocks; ++i)
    rec->execute(QStringLiteral("ALTER TABLE pj_rec ADD COLUMN [第%1列] %2").arg(i).arg(i % 3 ? QStringLiteral("TEXT") : QStringLiteral("DOUBLE")));
  auto t = rec->transaction();
  for (int r = 1; r <= kRecords; ++r) {
    QVariantList values;
    for (int i = 1; i <= kBlocks; ++i)
      values << (i % 3 ? QVariant(QStringLiteral("客户%1第%2项").arg(r).arg(i)) : QVariant(r * 1.25 + i));
    QStringList marks(kBlocks, QStringLiteral("?"));
    QStringList cols;
    for (int i = 1; i <= kBlocks; ++i) cols << QStringLiteral("[第%1列]").arg(i);
    rec->execute(QStringLiteral("INSERT INTO pj_rec (") + cols.join(',') + QStringLiteral(") VALUES (") + marks.join(',') + ')', values);
  }
  const QByteArray picture(kPhotoBytes, 'p');
  for (int p = 1; p <= kPhotos; ++p)
    rec->execute(QStringLiteral("INSERT INTO photo ([票据代码], [票据记录号], [字段号], PhotoPicture) VALUES (?, ?, '3', ?)"),
                 {kCode, QString::number(p * 97), picture});
  t.commit();
  rec->close();
}

double seconds(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e9; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir source, target, copies;
  makeFolder(source.path());
  makeFolder(target.path());
  fillSource(source.path());
  const QString recordDb = source.path() + QStringLiteral("/data/data_01-01.dat");
  const QString package = copies.path() + QStringLiteral("/pkg.mhpy");

  QElapsedTimer timer;
  timer.start();
  QProcess::execute(QStringLiteral("cp"), {recordDb, copies.path() + QStringLiteral("/copy.dat")});
  const double cp = seconds(timer);

  timer.restart();
  const int blocks = mh::billtypes::WritePackage(source.path() + QStringLiteral("/data/mhpy_bill.pr1"),
                                                 source.path() + QStringLiteral("/data/mhpy_bill.pr2"), kCode,
                                                 recordDb, package);
  const double exported = seconds(timer);

  timer.restart();
  auto db = mh::dao::Database::open(target.path() + QStringLiteral("/data/mhpy_bill.pr2"));
  db->attach(package, QStringLiteral("package"));
  const auto contents = mh::billtypes::InspectPackage(*db, QStringLiteral("package"));
  const QString freshRecords = target.path() + QStringLiteral("/data/data_01-01.dat");
  mh::dao::Database::open(freshRecords, mh::dao::Database::OpenMode::Create)->close();
  const auto summary = mh::billtypes::ImportPackage(db, QStringLiteral("package"), contents, freshRecords,
                                                    mh::billtypes::RecordChoice::Create);
  db->close();
  const double imported = seconds(timer);

  std::printf("record database: %d records, %d photos, %.1f MB; package %.1f MB, %d blocks, %d records imported\n",
              kRecords, kPhotos, QFileInfo(recordDb).size() / 1e6, QFileInfo(package).size() / 1e6, blocks,
              summary.tables.isEmpty() ? 0 : summary.tables.first().rows);
  std::printf("cp of the record database: %.3f s\n", cp);
  std::printf("export:                    %.3f s  (%.1f x cp)\n", exported, exported / cp);
  std::printf("import:                    %.3f s  (%.1f x cp)\n", imported, imported / cp);
  return 0;
}
