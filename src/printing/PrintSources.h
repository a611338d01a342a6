#pragma once
// What printing needs of the window that shows records: the record in the
// blocks, stored records by grid row, their photos, the operators' signature
// pictures, and where the computed texts and the notices go back. The main
// program implements it over record entry.
#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>
#include <optional>

#include "billmodel/BillRecord.h"
#include "records/EngineNotice.h"

namespace mh::printing {

// The record in the blocks: its texts and whether it is a new record that has
// not been stored (only such a record takes the next serial number).
struct ShownRecord {
  BillRecord record;
  bool newRecordPending = false;
  // The pictures its photo boxes show, by block number, a picture chosen and
  // not yet saved among them; unset = the record's stored ones.
  std::optional<QHash<BlockNumber, QImage>> photos;
};

class PrintSources {
 public:
  virtual ~PrintSources() = default;

  // The record shown in the blocks; none = an empty record.
  virtual std::optional<ShownRecord> shownRecord() = 0;
  // The stored record at a row of the record grid (1 = newest); none when
  // the row or its record is gone.
  virtual std::optional<BillRecord> recordAtRow(int gridRow) = 0;
  // The stored records at rows first..last, in order, for a batch that reads
  // several before printing them; each as recordAtRow gives it.
  virtual QVector<std::optional<BillRecord>> recordsAtRows(int firstRow, int lastRow) {
    QVector<std::optional<BillRecord>> records;
    for (int row = firstRow; row <= lastRow; ++row) records.append(recordAtRow(row));
    return records;
  }
  // Loads the stored record at a grid row into the blocks, as selecting that
  // row of the record grid does (a batch, as it reaches each record).
  virtual void showGridRow(int gridRow) = 0;
  // Whether the blocks hold typing that is not saved, which showGridRow
  // would drop.
  virtual bool typingUnsaved() = 0;
  // Puts texts (block 1 at index 0) back into the blocks: computed values,
  // the last part name and page number printed.
  virtual void showTexts(const QVector<QString>& texts) = 0;
  // Shows what the recomputation of the automatic blocks has to say, box by
  // box, before an interactive print goes on or stops.
  virtual void showNotices(const EngineNotices& notices) = 0;
  // The stored pictures of the photo blocks of a record, by block number.
  virtual QHash<BlockNumber, QImage> storedPhotos(const BillRecord& record) = 0;
  // An operator's signature picture; a null image = none.
  virtual QImage signature(const QString& operatorName) = 0;
};

}  // namespace mh::printing
