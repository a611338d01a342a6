// Photos for printing: the stored photos of a record, read back from its bill type's record database.
#include "StoredPhotos.h"

#include "common/BillCode.h"
#include "records/RecordPhotos.h"
#include "platform/DaoError.h"

namespace mh::printing {

QHash<BlockNumber, QImage> StoredPhotos(const BillTemplate& tpl, const BillRecord& record) {
  if (record.id == 0 || tpl.code.isEmpty() || tpl.blockWithMode(AutoMode::Photo) == 0) return {};
  return StoredPhotos(RecordStore(RecordDatabasePath(tpl.code), tpl.code), tpl, record);
}

QHash<BlockNumber, QImage> StoredPhotos(const RecordStore& store, const BillTemplate& tpl, const BillRecord& record) {
  QHash<BlockNumber, QImage> photos;
  if (record.id == 0 || tpl.code.isEmpty() || tpl.blockWithMode(AutoMode::Photo) == 0) return photos;
  try {
    const QMap<int, QByteArray> stored = RecordPhotos(store).ofRecord(record.id);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
      // The photo rows name their block by its stored number ([字段号]).
      const BlockNumber block(it.key());
      if (!tpl.hasBlock(block) || !tpl.block(block).isPhoto()) continue;
      const QImage picture = QImage::fromData(it.value());
      if (!picture.isNull()) photos.insert(block, picture);
    }
  } catch (const dao::Error&) {
    // A record database that cannot be read prints the record without photos.
  }
  return photos;
}

}  // namespace mh::printing
