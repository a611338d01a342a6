#pragma once
// Rows written straight into a test database: the values converted for
// their columns as the record store converts them (dates, numbers with
// thousands separators), bound as values, never spliced into the SQL.
#include <QStringList>
#include <QVariantList>

#include "platform/DaoDatabase.h"
#include "platform/DaoTypes.h"

namespace testsql {

// Inserts one row with the named columns; returns its ID. Throws
// mh::dao::Error naming a column whose value does not fit.
inline qint64 InsertRow(mh::dao::Database& db, const QString& table, const QStringList& columnNames,
                        const QVariantList& values) {
  const QVariantList converted = db.convertRow(table, columnNames, values);
  QStringList quoted, marks;
  for (const QString& c : columnNames) {
    quoted << mh::dao::quoteIdentifier(c);
    marks << QStringLiteral("?");
  }
  db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(mh::dao::quoteIdentifier(table), quoted.join(','), marks.join(',')),
             converted);
  return db.lastInsertId();
}

// Sets the named columns of the row whose ID is id; returns the rows changed.
inline int UpdateRow(mh::dao::Database& db, const QString& table, qint64 id, const QStringList& columnNames,
                     const QVariantList& values) {
  QVariantList converted = db.convertRow(table, columnNames, values);
  QStringList sets;
  for (const QString& c : columnNames) sets << mh::dao::quoteIdentifier(c) + QStringLiteral("=?");
  converted << id;
  return db.execute(
      QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(mh::dao::quoteIdentifier(table), sets.join(',')), converted);
}

}  // namespace testsql
