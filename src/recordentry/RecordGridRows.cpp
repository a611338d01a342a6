// The record grid's rows as its export reads them: the records the grid's query selects, read from the record database
// while they are written, one column per block with the grid's caption above it.
#include "RecordGridRows.h"

#include <algorithm>

namespace mh {

RecordGridRows::RecordGridRows(RecordStore records, RecordQuery query, QStringList captions, qint64 rowCount)
    : records_(std::move(records)), query_(std::move(query)), captions_(std::move(captions)), rowCount_(rowCount) {}

void RecordGridRows::forEachRow(const RowVisitor& visit) const {
  const int columns = int(captions_.size());
  QVariantList row;
  records_.forEachRecord(query_, [&](const TypedRecord& record) {
    row.clear();
    for (int block = 1; block <= columns; ++block) row.append(record.value(block));
    return visit(row);
  });
}

bool RecordGridRows::forEachCellRow(const CellRowVisitor& visit) const {
  const int columns = int(captions_.size());
  records_.forEachRecordCells(
      query_, [&](const GridCell* cells, int count) { return visit(cells, std::min(count, columns)); });
  return true;
}

}  // namespace mh
