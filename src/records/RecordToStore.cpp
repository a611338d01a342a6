#include "RecordToStore.h"

#include "NumberControl.h"

namespace mh {

RecordToStore::RecordToStore(const BillTemplate& tpl, BillRecord record, QVector<PhotoChange> photos, QString counter)
    : tpl_(tpl), record_(std::move(record)), photos_(std::move(photos)), counter_(std::move(counter)) {}

void RecordToStore::takeNumber(dao::Database& db) {
  const int numberBlock = tpl_.blockWithMode(AutoMode::NumberControl);
  if (!takesNumber() || record_.id != 0 || !record_.hasBlock(numberBlock)) return;
  record_.setText(numberBlock, TakeSerialNumber(db, RecordStore::columnName(numberBlock), counter_, &gaveWayTo_));
}

qint64 RecordToStore::storeInto(dao::Database& db) {
  takeNumber(db);
  return RecordStore::saveInto(db, tpl_.code, tpl_, record_, photos_);
}

}  // namespace mh
