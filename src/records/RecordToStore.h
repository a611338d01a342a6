#pragma once
// A record on its way into the record database, with its photo changes. A
// record that goes in as a new row takes its serial number inside the
// transaction that stores it, from the counter and the numbers already
// stored, so a counter left behind by an earlier save never hands out a
// number twice.
#include <QString>
#include <QVector>

#include "RecordStore.h"
#include "billmodel/BillRecord.h"
#include "billmodel/BillTemplate.h"

namespace mh {

namespace dao {
class Database;
}

class RecordToStore {
 public:
  // record.id 0 = a new row. counter: the number control's number the record
  // takes when it goes in as a new row, "" = it keeps the number it carries.
  // tpl must outlive this object.
  RecordToStore(const BillTemplate& tpl, BillRecord record, QVector<PhotoChange> photos, QString counter);

  // Goes into the file as a new row rather than over its stored one (the
  // file is rebuilt without the earlier records).
  void storeAsNewRow() { record_.id = 0; }
  // Inserts the record (a new row, numbered) or writes it over its row, in
  // db inside the caller's transaction; returns its ID. Throws dao::Error.
  qint64 storeInto(dao::Database& db);

  const BillRecord& record() const { return record_; }
  bool takesNumber() const { return !counter_.isEmpty(); }
  // The stored number the counter gave way to, "" = the counter was taken.
  const QString& gaveWayTo() const { return gaveWayTo_; }

 private:
  void takeNumber(dao::Database& db);

  const BillTemplate& tpl_;
  BillRecord record_;
  QVector<PhotoChange> photos_;
  QString counter_;
  QString gaveWayTo_;
};

}  // namespace mh
