// One statement prepared once and run for many rows with new values each time (a bulk insert).
#include "platform/DaoPreparedStatement.h"

#include <sqlite3.h>

#include "platform/DaoBinding.h"
#include "platform/DaoDatabase.h"

namespace mh::dao {

// handle_ is taken once here; a closed Database is refused before anything is prepared.
PreparedStatement::PreparedStatement(Database& db, const QString& sql) : db_(db), handle_(db.handle()) {
  if (!handle_) throw Error(QStringLiteral("数据库已关闭：") + QDir::toNativeSeparators(db.path()), SQLITE_MISUSE);
  const QByteArray text = sql.toUtf8();
  // Passing the size plus one includes the QByteArray's terminating zero, which lets the engine
  // skip copying the SQL; with no tail pointer, anything after the first statement is ignored.
  if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()) + 1, &stmt_, nullptr) != SQLITE_OK)
    throw failure(QStringLiteral("SQL语句有误"));
}

PreparedStatement::~PreparedStatement() { sqlite3_finalize(stmt_); }

// values[i] goes to parameter i + 1; parameters past values.size() keep what was bound separately
// since the last run, or stay Null.
void PreparedStatement::run(const QVariantList& values) {
  for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
  run();
}

void PreparedStatement::run() {
  const int stepped = sqlite3_step(stmt_);
  // Reset and clearing come before the result is checked, so a failed row still leaves the
  // statement ready for the next one and lets go of bytes given to bindUtf8.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  if (stepped != SQLITE_DONE) throw failure(QStringLiteral("写入失败"));
}

void PreparedStatement::unbind() { sqlite3_clear_bindings(stmt_); }

void PreparedStatement::bindNull(int index) { check(sqlite3_bind_null(stmt_, index)); }

void PreparedStatement::bindInteger(int index, qint64 value) { check(sqlite3_bind_int64(stmt_, index, value)); }

void PreparedStatement::bindDouble(int index, double value) { check(sqlite3_bind_double(stmt_, index, value)); }

void PreparedStatement::bindUtf8(int index, const char* utf8, qsizetype bytes) {
  check(sqlite3_bind_text64(stmt_, index, utf8, sqlite3_uint64(bytes), SQLITE_STATIC, SQLITE_UTF8));
}

// Non-text values and a null QString go to BindVariant; only a non-null QString is encoded into
// the kept buffer utf8_.
void PreparedStatement::bind(int index, const QVariant& value) {
  if (value.typeId() != QMetaType::QString || value.isNull()) {
    check(BindVariant(stmt_, index, value));
    return;
  }
  const QString& s = *static_cast<const QString*>(value.constData());
  // requiredSpace gives the most bytes s can take as UTF-8, so the buffer never overflows; end
  // marks how many bytes were actually written.
  utf8_.resize(encoder_.requiredSpace(s.size()));
  const char* end = encoder_.appendToBuffer(utf8_.data(), s);
  // SQLITE_TRANSIENT makes the engine copy now, so the next text bind may overwrite utf8_.
  check(sqlite3_bind_text64(stmt_, index, utf8_.constData(), sqlite3_uint64(end - utf8_.constData()),
                            SQLITE_TRANSIENT, SQLITE_UTF8));
}

void PreparedStatement::check(int rc) const {
  if (rc != SQLITE_OK) throw failure(QStringLiteral("参数无法绑定"));
}

Error PreparedStatement::failure(const QString& what) const {
  const int code = sqlite3_errcode(handle_);
  // Errors the kinds place on the file, or on a file in use, are reported through the Database's
  // own failure(); any other error carries the engine's message in brackets after what.
  if (LiesWithTheFile(ErrorKindOf(code)) || ErrorKindOf(code) == ErrorKind::InUse) return db_.failure(what, code);
  return Error(what + QStringLiteral("（") + QString::fromUtf8(sqlite3_errmsg(handle_)) + QStringLiteral("）"), code);
}

}  // namespace mh::dao
