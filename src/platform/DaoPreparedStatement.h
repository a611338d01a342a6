#pragma once
// One statement prepared once and run for many rows with new values each
// time (a bulk insert). Each bind lands in one parameter (1-based); run()
// runs what is bound and lets every parameter go of its value. The bind
// calls take the engine's own forms (UTF-8 bytes, numbers), so a row costs
// no QString or QVariant per cell.
//
// The statement is finalized when the object goes, which must be before
// the Database it was made on.
#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QVariant>
#include <QVariantList>

#include "platform/DaoError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mh::dao {

class Database;

class PreparedStatement {
 public:
  // Throws Error ("SQL语句有误（…）") when the SQL does not compile.
  PreparedStatement(Database& db, const QString& sql);
  ~PreparedStatement();
  PreparedStatement(const PreparedStatement&) = delete;
  PreparedStatement& operator=(const PreparedStatement&) = delete;

  // Binds values to the parameters 1, 2, ... in order and runs.
  void run(const QVariantList& values);
  // Runs the values bound since the last run; every parameter then lets
  // go of what it was given. Throws Error ("写入失败（…）").
  void run();
  // Lets go of values bound for a run that will not come.
  void unbind();

  // Each throws Error ("参数无法绑定（…）") when the parameter does not exist.
  void bindNull(int index);
  void bindInteger(int index, qint64 value);
  void bindDouble(int index, double value);
  // The bytes are not copied: they stay valid until the next run() or unbind().
  void bindUtf8(int index, const char* utf8, qsizetype bytes);
  // Null for an invalid or null value; whole numbers and Booleans as
  // integers, doubles as reals, byte arrays as blobs, dates as ISO text,
  // anything else as its text (copied).
  void bind(int index, const QVariant& value);

 private:
  void check(int rc) const;
  Error failure(const QString& what) const;

  const Database& db_;
  sqlite3* handle_;
  sqlite3_stmt* stmt_ = nullptr;
  // A text is encoded into one buffer kept for all rows: the engine copies
  // the bytes, so a bulk insert allocates nothing per text cell.
  QStringEncoder encoder_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
  QByteArray utf8_;
};

}  // namespace mh::dao
