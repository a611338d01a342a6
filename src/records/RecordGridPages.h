#pragma once
// The record grid's reading of a bill type's record database: the IDs a
// query lists and the texts of the rows of one page.
#include <QHash>
#include <QStringList>
#include <QVector>

#include "RecordQuery.h"
#include "RecordStore.h"

namespace mh {

class RecordGridPages {
 public:
  // Reads through store's connection.
  explicit RecordGridPages(RecordStore store) : store_(std::move(store)) {}

  // The IDs of the records under query, in its order. Throws dao::Error,
  // also with the reason a query is refused.
  QVector<qint64> idsUnder(const RecordQuery& query) const;
  // Whole rows of the records with IDs between lowId and highId (both
  // included) under query, as display texts keyed by ID (index 0 = the
  // first block column). The grid reads its pages so. Throws dao::Error.
  QHash<qint64, QStringList> rowTextsBetween(qint64 highId, qint64 lowId, const RecordQuery& query) const;

 private:
  RecordStore store_;
};

}  // namespace mh
