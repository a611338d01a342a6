#pragma once
// Reading the pictures stored with the records of a bill type's record
// database: a record's own, and a photo block's sample for the designer.
#include <QByteArray>
#include <QMap>
#include <optional>

#include "RecordStore.h"

namespace mh {

class RecordPhotos {
 public:
  // Reads through store's connection.
  explicit RecordPhotos(RecordStore store) : store_(std::move(store)) {}

  // The stored pictures of one record: block number -> bytes (Null pictures
  // left out). Throws dao::Error.
  QMap<int, QByteArray> ofRecord(qint64 recordId) const;
  // The first stored picture of a photo block over all records (the
  // designer shows it as the block's sample): nullopt when none is stored,
  // empty bytes for a Null picture. Throws dao::Error.
  std::optional<QByteArray> sampleOfBlock(int block) const;

 private:
  RecordStore store_;
};

}  // namespace mh
