// Removing repeated records from a bill type's record database: every record of a group of equal records after the one
// with the lowest ID, with its photos.
#include "DuplicateRemoval.h"

#include "RecordStoreInternals.h"

namespace mh {

using namespace record_store;

int DuplicateRemoval::remove() const {
  dao::Database& database = store_.connection();
  dao::Transaction transaction = database.transaction();
  const int removed = removeIn(database, QStringLiteral("main"), store_.billCode());
  // With nothing removed nothing was written: the rollback leaves the file as it was.
  if (removed > 0) transaction.commit();
  return removed;
}

int DuplicateRemoval::removeIn(dao::Database& db, const QString& schema, const QString& billCode) {
  const QList<dao::ColumnInfo> columns = db.columns(kRecordTable, schema);
  // Texts are compared exactly: the block columns fold letter case for
  // searching, but "abc" is no repeat of "ABC".
  QStringList blockColumns;
  for (int c = 1; c < columns.size(); ++c)
    blockColumns << dao::quoteIdentifier(columns[c].name) + QStringLiteral(" COLLATE BINARY");
  if (blockColumns.isEmpty()) return 0;
  const QString records = dao::quoteIdentifier(schema) + QStringLiteral(".pj_rec");
  const QString photos = dao::quoteIdentifier(schema) + QStringLiteral(".photo");
  // The repeats (every record of a group after its lowest ID) are found
  // once, into a temporary table, and both deletions use them.
  db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.repeated_records"));
  db.execute(QStringLiteral("CREATE TEMP TABLE repeated_records (ID INTEGER PRIMARY KEY)"));
  const int repeats = db.execute(QStringLiteral("INSERT INTO temp.repeated_records SELECT ID FROM ") + records +
                                 QStringLiteral(" WHERE ID NOT IN (SELECT min(ID) FROM ") + records +
                                 QStringLiteral(" GROUP BY ") + blockColumns.join(u',') + u')');
  if (repeats > 0) {
    // The photo table keys its record by the ID's text.
    const QString ofRemoved = QStringLiteral("[票据记录号] IN (SELECT CAST(ID AS TEXT) FROM temp.repeated_records)");
    if (billCode.isEmpty())
      db.execute(QStringLiteral("DELETE FROM ") + photos + QStringLiteral(" WHERE ") + ofRemoved);
    else
      db.execute(QStringLiteral("DELETE FROM ") + photos + QStringLiteral(" WHERE [票据代码]=? AND ") + ofRemoved,
                 {billCode});
    db.execute(QStringLiteral("DELETE FROM ") + records +
               QStringLiteral(" WHERE ID IN (SELECT ID FROM temp.repeated_records)"));
  }
  db.execute(QStringLiteral("DROP TABLE temp.repeated_records"));
  return repeats;
}

}  // namespace mh
