// The stored records behind rows of the record grid, read together for a batch print.
#include "RecordsAtRows.h"

#include "platform/DaoError.h"

namespace mh {

QVector<std::optional<BillRecord>> RecordsAtRows(const RecordStore& store, int first, int last,
                                                 const std::function<qint64(int row)>& idAtRow) {
  QVector<qint64> ids, stored;
  for (int row = first; row <= last; ++row) {
    ids.append(idAtRow(row));
    // Rows without a record stay out of the batch read, so read is walked with next only for
    // nonzero IDs.
    if (ids.back() != 0) stored.append(ids.back());
  }
  QVector<BillRecord> read;
  bool together = true;
  try {
    read = store.recordsByIds(stored);
  } catch (const dao::Error&) {
    // When the one statement fails, each record is read by its own call below, and a failing read
    // leaves that row as none.
    together = false;
  }
  QVector<std::optional<BillRecord>> records;
  qsizetype next = 0;
  for (const qint64 id : ids) {
    std::optional<BillRecord> record;
    if (id != 0) {
      if (together) {
        // Takes read's entries in turn, one for each nonzero ID, in the order stored listed them.
        record = read[next++];
      } else {
        try {
          record = store.recordById(id);
        } catch (const dao::Error&) {
        }
      }
    }
    // A record read back with ID 0 counts as none.
    if (record && record->id == 0) record.reset();
    records.append(record);
  }
  return records;
}

}  // namespace mh
