#pragma once
// A record on its way into the record database, with its photo changes. A
// record that goes in as a new row takes its serial number inside the
// transaction that stores it, from the counter and the numbers already
// stored, so a counter left behind by an earlier save never hands out a
// number twice.
#include <QString>
#include <QVector>
#include <optional>

#include "RecordWriter.h"
#include "billmodel/BillRecord.h"
#include "billmodel/BillTemplate.h"

namespace mh {

namespace dao {
class Database;
}

class RecordToStore {
 public:
  // The stored row an update was to go over, as the transaction that writes
  // found it.
  enum class StoredRow {
    AsLoaded,  // still what the blocks were loaded from (or nothing to check)
    Gone,      // no longer in the file (deleted, restored away)
    Changed,   // holds something else (changed by another program, a restore gave its ID to another record)
  };

  // record.id 0 = a new row. counter: the number control's number the record
  // takes when it goes in as a new row, "" = it keeps the number it carries.
  // tpl must outlive this object.
  RecordToStore(const BillTemplate& tpl, BillRecord record, QVector<PhotoChange> photos, QString counter);

  // Goes into the file as a new row rather than over its stored one (the
  // file is rebuilt without the earlier records), with copies of the
  // pictures its stored record had (storedPictures).
  void storeAsNewRow(const QVector<PhotoChange>& storedPictures) {
    record_.id = 0;
    photos_ += storedPictures;
  }
  // Goes in as a record of its own after its stored row was found gone or
  // changed: a new row that takes its number from counter ("" = none) as
  // every new record does, never the number of the record it was loaded from.
  // The pictures the record it was loaded from had stored and the screen
  // still shows go with it as copies (storedPictures).
  void storeAsNewRecord(const QString& counter, const QVector<PhotoChange>& storedPictures);
  // An update goes over its row only while the file holds it as loaded:
  // texts are the row's block columns then (block 1 at index 0).
  void expectStoredRow(QVector<QString> texts);
  // Inserts the record (a new row, numbered) or writes it over its row, in
  // db inside the caller's transaction; returns its ID. An update whose
  // expected row is gone or changed writes nothing and returns 0 (see
  // storedRow()). Throws dao::Error.
  qint64 storeInto(dao::Database& db);
  // What the last storeInto found of the row an update was to go over.
  StoredRow storedRow() const { return storedRow_; }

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
  std::optional<QVector<QString>> expectedRow_;
  StoredRow storedRow_ = StoredRow::AsLoaded;
};

}  // namespace mh
