#pragma once
// Photos for printing: the stored photos of a record, read back from its
// bill type's record database.
#include <QHash>
#include <QImage>

#include "billmodel/BillRecord.h"
#include "billmodel/BillTemplate.h"
#include "records/RecordStore.h"

namespace mh::printing {

// The stored pictures of the photo blocks of a record, from the bill type's
// record database; empty for a record that is not stored.
QHash<BlockNumber, QImage> StoredPhotos(const BillTemplate& tpl, const BillRecord& record);
// The same read through store (the open bill type's connection).
QHash<BlockNumber, QImage> StoredPhotos(const RecordStore& store, const BillTemplate& tpl, const BillRecord& record);

}  // namespace mh::printing
