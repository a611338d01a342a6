// A record on its way into the record database, with its photo changes.
#include "RecordToStore.h"

#include <algorithm>

#include "NumberControl.h"

namespace mh {

RecordToStore::RecordToStore(const BillTemplate& tpl, BillRecord record, QVector<PhotoChange> photos, QString counter)
    : tpl_(tpl), record_(std::move(record)), photos_(std::move(photos)), counter_(std::move(counter)) {}

void RecordToStore::takeNumber(dao::Database& db) {
  const int numberBlock = tpl_.blockWithMode(AutoMode::NumberControl);
  if (!takesNumber() || record_.id != 0 || !record_.hasBlock(numberBlock)) return;
  record_.setText(numberBlock, TakeSerialNumber(db, RecordStore::columnName(numberBlock), counter_, &gaveWayTo_));
}

void RecordToStore::storeAsNewRecord(const QString& counter, const QVector<PhotoChange>& storedPictures) {
  record_.id = 0;
  photos_ += storedPictures;
  counter_ = counter;
  gaveWayTo_.clear();
  expectedRow_.reset();
  storedRow_ = StoredRow::AsLoaded;
}

void RecordToStore::expectStoredRow(QVector<QString> texts) { expectedRow_ = std::move(texts); }

qint64 RecordToStore::storeInto(dao::Database& db) {
  storedRow_ = StoredRow::AsLoaded;
  if (record_.id != 0 && expectedRow_) {
    // Read in the transaction that writes: what another program changed
    // while the save asked its questions is seen here, never written over.
    const BillRecord stored = RecordStore::recordByIdIn(db, record_.id);
    if (stored.id != record_.id) {
      storedRow_ = StoredRow::Gone;
    } else {
      // Compared column by column: a column added since holds nothing yet.
      const qsizetype columns = std::max(stored.texts.size(), expectedRow_->size());
      for (qsizetype c = 0; c < columns; ++c)
        if (stored.texts.value(c) != expectedRow_->value(c)) storedRow_ = StoredRow::Changed;
    }
    if (storedRow_ != StoredRow::AsLoaded) return 0;
  }
  takeNumber(db);
  return RecordWriter::saveInto(db, tpl_.code, tpl_, record_, photos_);
}

}  // namespace mh
