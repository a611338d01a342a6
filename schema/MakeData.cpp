// Builds the delivered database files of the program folder's data/ from the
// schema scripts: mhpy_bill.pr2 (main database), mhpy_bill.pr1 (its template
// for packages) and mhpy_data.dat (record database template).
//
//   mh_make_data <data folder> <main_db.sql> <record_db.sql>
//
// Each file is built under a temporary name and renamed into place, so a
// failed run never leaves a half-made file. data/ is readable by its owner
// only (0700, files 0600): the files carry no password of their own.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>

#include "admin/DeliveredRows.h"
#include "platform/DaoDatabase.h"
#include "platform/DaoError.h"

namespace {

// Rows the main database is delivered with (not its template). Kept in this
// one place so that delivered operators and rights are easy to find.
void seedDeliveredRows(mh::dao::Database& mainDb) {
  mh::admin::SeedDeliveredRows(mainDb);
}

QString readScript(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw mh::dao::Error("cannot read " + path);
  return QString::fromUtf8(f.readAll());
}

void build(const QString& target, const QString& script, void (*seed)(mh::dao::Database&)) {
  const QString temporary = target + ".new";
  QFile::remove(temporary);
  {
    auto db = mh::dao::Database::open(temporary, mh::dao::Database::OpenMode::Create);
    db->executeScript(script);
    if (seed) seed(*db);
    db->close();
  }
  ::chmod(QFile::encodeName(temporary).constData(), 0600);
  QFile::remove(target);
  if (!QFile::rename(temporary, target)) throw mh::dao::Error("cannot rename " + temporary + " to " + target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mh_make_data <data folder> <main_db.sql> <record_db.sql>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  try {
    if (!QDir().mkpath(folder)) throw mh::dao::Error("cannot create " + folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    const QString mainScript = readScript(QString::fromLocal8Bit(argv[2]));
    const QString recordScript = readScript(QString::fromLocal8Bit(argv[3]));
    build(folder + "/mhpy_bill.pr2", mainScript, seedDeliveredRows);
    build(folder + "/mhpy_bill.pr1", mainScript, nullptr);
    build(folder + "/mhpy_data.dat", recordScript, nullptr);
  } catch (const mh::dao::Error& e) {
    std::fprintf(stderr, "mh_make_data: %s\n", e.description().toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
