#pragma once
// A grouped report over the records of a bill type as data: the block whose
// values give the rows, optionally the block whose values give the columns of
// a cross-tab, and aggregates over number blocks. CompileRecordAggregation
// turns it into one GROUP BY statement over the typed columns, with the
// query's values bound; an empty value counts as 0, as the reports show it.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include "RecordQuery.h"
#include "platform/DaoTypes.h"

namespace mh {

enum class AggregateFunction { Max, Min, Count, Average, Sum };

struct AggregateColumn {
  AggregateFunction function = AggregateFunction::Sum;
  int block = 0;  // a number block
  bool operator==(const AggregateColumn&) const = default;
};

struct AggregateRequest {
  int rowBlock = 0;
  int columnBlock = 0;  // 0 = no cross-tab
  QVector<AggregateColumn> values;
  RecordQuery query;
};

// One group: its row key, its column key (invalid without a cross-tab) and
// one value per requested aggregate, in request order. Keys come typed as
// the store reads values (text, number, date); an empty key is invalid.
// An empty text and no value are one key; a text column compares without
// the case of A to Z, so one row of a cross-tab may reach
// it as "acme" in one column and "ACME" in the next: rowGroup and
// columnGroup (cross-tab only, counted from 1 in key order) say which keys
// the database took as one, and keys that differ only in case share them.
struct AggregateRow {
  QVariant rowKey;
  QVariant columnKey;
  QVector<QVariant> values;
  qint64 rowGroup = 0;
  qint64 columnGroup = 0;
};

struct CompiledAggregation {
  // Groups ordered by row key, then column key; a cross-tab's statement
  // gives the row and column group numbers after the aggregates.
  QString sql;
  QVariantList params;
  QString error;
  bool ok() const { return error.isEmpty(); }
};

// Refused (error set) for a row or column block without a column, no
// aggregate, an aggregate over a block that is not a number column, an
// unknown function, or a query CompileRecordQuery refuses.
CompiledAggregation CompileRecordAggregation(const AggregateRequest& request,
                                             const QList<dao::ColumnInfo>& recordColumns);

}  // namespace mh
