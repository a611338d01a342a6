#pragma once
// Removing repeated records from a bill type's record database: every record
// of a group of equal records after the one with the lowest ID, with its
// photos.
#include <QString>

#include "RecordStore.h"

namespace mh {

class DuplicateRemoval {
 public:
  // Removes through store's connection.
  explicit DuplicateRemoval(RecordStore store) : store_(std::move(store)) {}

  // Removes repeated records: records equal in every block column form a
  // group whose lowest ID stays; the others go with their photo rows, in one
  // transaction. IDs of kept records do not change. Returns the records
  // removed; with none nothing is written. Throws dao::Error.
  int remove() const;
  // The same inside a transaction the caller holds, on the record tables of
  // schema ("main" or an attached record database); billCode "" takes the
  // photo rows of removed records whatever bill code they carry.
  static int removeIn(dao::Database& db, const QString& schema, const QString& billCode);

 private:
  RecordStore store_;
};

}  // namespace mh
