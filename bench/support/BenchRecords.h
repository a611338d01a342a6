#pragma once
// What the record benchmarks share: the delivered database layouts, read from
// the source folder, and a quick way to fill a record database with rows.
#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <functional>

namespace bench {

// The text of schema/<name> in the source folder (MH_SOURCE_DIR).
inline QString SchemaText(const char* name) {
  QFile file(QStringLiteral(MH_SOURCE_DIR "/schema/") + QString::fromUtf8(name));
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

inline void BindText(sqlite3_stmt* statement, int column, const QString& value) {
  const QByteArray text = value.toUtf8();
  sqlite3_bind_text(statement, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Appends `records` rows to the pj_rec of the record database at path, in one
// transaction through one prepared statement, so a million rows take
// seconds. bindRow(record, statement) binds block columns 1..blocks (unbound
// ones stay Null); more(db) may add further rows inside the same
// transaction. False when anything failed.
inline bool AppendRecordRows(const QString& path, int blocks, int records,
                             const std::function<void(int record, sqlite3_stmt* insert)>& bindRow,
                             const std::function<void(sqlite3* db)>& more = {}) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) return false;
  sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
  QString sql = QStringLiteral("INSERT INTO pj_rec (");
  for (int i = 1; i <= blocks; ++i) sql += QStringLiteral("%1[第%2列]").arg(i == 1 ? "" : ",").arg(i);
  sql += QStringLiteral(") VALUES (?") + QStringLiteral(",?").repeated(blocks - 1) + QLatin1Char(')');
  sqlite3_stmt* insert = nullptr;
  bool ok = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &insert, nullptr) == SQLITE_OK;
  for (int r = 0; ok && r < records; ++r) {
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    bindRow(r, insert);
    ok = sqlite3_step(insert) == SQLITE_DONE;
  }
  sqlite3_finalize(insert);
  if (ok && more) more(db);
  ok = sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
  sqlite3_close(db);
  return ok;
}

// The sample record of the record benchmarks, made from the number source:
// every fifth block a number, dateBlock a date, the other blocks CJK texts.
inline bool IsSampleNumberBlock(int block) { return block % 5 == 0; }

inline void BindSampleRecord(sqlite3_stmt* insert, int blocks, int dateBlock, int source) {
  for (int i = 1; i <= blocks; ++i) {
    if (IsSampleNumberBlock(i))
      sqlite3_bind_double(insert, i, source * 1.25 + i);
    else if (i == dateBlock)
      BindText(insert, i,
               QStringLiteral("2024-%1-%2")
                   .arg(1 + source % 12, 2, 10, QLatin1Char('0'))
                   .arg(1 + source % 28, 2, 10, QLatin1Char('0')));
    else
      BindText(insert, i, QStringLiteral("客户名称%1-%2").arg(source).arg(i));
  }
}

}  // namespace bench
