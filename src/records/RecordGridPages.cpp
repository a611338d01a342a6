// The record grid's reading of a bill type's record database: the IDs a condition lists and the texts of the rows of
// one page.
#include "RecordGridPages.h"

#include "RecordStoreInternals.h"

namespace mh {

using namespace record_store;

namespace {

// The pages of cache the IDs' pass over the table keeps: enough for the
// tree's path down; every other page is passed once.
constexpr int kPassCachePages = 32;

// The connection's page cache held small while one pass over the table runs,
// its size given back afterwards. Left at its size, the pass would grow the
// cache by every page it reads (each new page is fresh memory to touch, about
// 500 of them on a connection's first pass) only to hold pages the pass does
// not come back to.
class SmallCacheForOnePass {
 public:
  explicit SmallCacheForOnePass(dao::Database& db)
      : db_(db), size_(db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong()) {
    setSize(kPassCachePages);
  }
  ~SmallCacheForOnePass() {
    try {
      setSize(size_);
    } catch (const dao::Error&) {
      // A connection closed under the pass has no cache to give back.
    }
  }
  SmallCacheForOnePass(const SmallCacheForOnePass&) = delete;
  SmallCacheForOnePass& operator=(const SmallCacheForOnePass&) = delete;

 private:
  void setSize(qint64 size) { db_.execute(QStringLiteral("PRAGMA cache_size=") + QString::number(size)); }

  dao::Database& db_;
  const qint64 size_;
};

}  // namespace

QVector<qint64> RecordGridPages::idsUnder(const RecordQuery& query) const {
  const CompiledQuery q = compiledOrThrow(query, store_.recordColumns());
  dao::Database& db = store_.connection();
  const SmallCacheForOnePass pass(db);
  dao::Recordset rs = db.query(
      QStringLiteral("SELECT ID FROM pj_rec") + q.whereClause() + QStringLiteral(" ORDER BY ") + q.orderBy, q.params);
  QVector<qint64> ids;
  for (; !rs.eof(); rs.moveNext()) ids.append(rs.integer(0));
  return ids;
}

QHash<qint64, QStringList> RecordGridPages::rowTextsBetween(qint64 highId, qint64 lowId, const RecordQuery& query) const {
  const CompiledQuery q = compiledOrThrow(query, store_.recordColumns());
  QVariantList params{highId, lowId};
  params += q.params;
  QString sql = QStringLiteral("SELECT * FROM pj_rec WHERE ID<=? AND ID>=?");
  if (!q.where.isEmpty()) sql += QStringLiteral(" AND (") + q.where + u')';
  dao::Recordset rs = store_.connection().query(sql, params);
  QHash<qint64, QStringList> rows;
  for (; !rs.eof(); rs.moveNext()) {
    QStringList cells;
    cells.reserve(rs.columnCount() - 1);
    for (int c = 1; c < rs.columnCount(); ++c) cells << RecordStore::valueText(rs.value(c));
    rows.insert(rs.value(0).toLongLong(), cells);
  }
  return rows;
}

}  // namespace mh
