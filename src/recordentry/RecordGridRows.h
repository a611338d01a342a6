#pragma once
// The record grid's rows as its export reads them: the records the grid's
// query selects, read from the record database while they are written, one
// column per block with the grid's caption above it.
#include "common/GridRowSource.h"
#include "records/RecordQuery.h"
#include "records/RecordStore.h"

namespace mh {

class RecordGridRows : public GridRowSource {
 public:
  // rowCount: how many records the query selects (for the progress shown).
  RecordGridRows(RecordStore records, RecordQuery query, QStringList captions, qint64 rowCount);

  QStringList captions() const override { return captions_; }
  qint64 rowCount() const override { return rowCount_; }
  void forEachRow(const RowVisitor& visit) const override;
  // The cells straight from the database: no value is copied on its way.
  bool forEachCellRow(const CellRowVisitor& visit) const override;

 private:
  RecordStore records_;
  RecordQuery query_;
  QStringList captions_;
  qint64 rowCount_;
};

}  // namespace mh
