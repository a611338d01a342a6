// The record store's side of the record grid: the IDs a condition lists and
// the texts of the rows of one page.
#include "RecordStore.h"

#include "RecordStoreInternals.h"

namespace mh {

using namespace record_store;

// Compiles the condition against the record table's columns, so a condition that does not compile
// throws dao::Error before any SQL runs; the IDs come back in the compiled query's order.
QVector<qint64> RecordStore::idsUnder(const RecordQuery& query) const {
  const CompiledQuery q = compiledOrThrow(query, recordColumns());
  dao::Recordset rs = db().query(
      QStringLiteral("SELECT ID FROM pj_rec") + q.whereClause() + QStringLiteral(" ORDER BY ") + q.orderBy, q.params);
  QVector<qint64> ids;
  for (; !rs.eof(); rs.moveNext()) ids.append(rs.integer(0));
  return ids;
}

// The same WHERE and parameters as idsUnder without the ORDER BY, so the count matches the length
// of that ID list.
int RecordStore::count(const RecordQuery& query) const {
  const CompiledQuery q = compiledOrThrow(query, recordColumns());
  return db().scalar(QStringLiteral("SELECT COUNT(*) FROM pj_rec") + q.whereClause(), q.params).toInt();
}

QHash<qint64, QStringList> RecordStore::rowTextsBetween(qint64 highId, qint64 lowId, const RecordQuery& query) const {
  const CompiledQuery q = compiledOrThrow(query, recordColumns());
  // The two range values go first because their marks come first in the SQL, followed by the
  // condition's parameters for its marks.
  QVariantList params{highId, lowId};
  params += q.params;
  QString sql = QStringLiteral("SELECT * FROM pj_rec WHERE ID<=? AND ID>=?");
  // The parentheses keep an OR in the condition inside the ID range: highId 120 and lowId 101 only
  // yield matching rows with IDs from 101 to 120.
  if (!q.where.isEmpty()) sql += QStringLiteral(" AND (") + q.where + u')';
  dao::Recordset rs = db().query(sql, params);
  QHash<qint64, QStringList> rows;
  for (; !rs.eof(); rs.moveNext()) {
    QStringList cells;
    cells.reserve(rs.columnCount() - 1);
    // Column 0 is taken as the ID that keys the row, and the cells start at column 1.
    for (int c = 1; c < rs.columnCount(); ++c) cells << valueText(rs.value(c));
    rows.insert(rs.value(0).toLongLong(), cells);
  }
  return rows;
}

}  // namespace mh
