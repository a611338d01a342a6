// Reading the pictures stored with the records of a bill type's record database: a record's own, and a photo block's
// sample for the designer.
#include "RecordPhotos.h"

#include "RecordStoreInternals.h"

namespace mh {

using namespace record_store;

QMap<int, QByteArray> RecordPhotos::ofRecord(qint64 recordId) const {
  QMap<int, QByteArray> pictures;
  dao::Recordset rs = store_.connection().query(QStringLiteral("SELECT [字段号], PhotoPicture FROM photo WHERE [票据代码]=? AND "
                                                "[票据记录号]=? ORDER BY ID"),
                                 {store_.billCode(), QString::number(recordId)});
  for (; !rs.eof(); rs.moveNext()) {
    const QByteArray bytes = rs.value(1).toByteArray();
    if (!bytes.isEmpty()) pictures.insert(rs.text(0).toInt(), bytes);
  }
  return pictures;
}

std::optional<QByteArray> RecordPhotos::sampleOfBlock(int block) const {
  dao::Recordset rs = store_.connection().query(QStringLiteral("SELECT PhotoPicture FROM photo WHERE [票据代码] = ? AND [字段号] = ? "
                                                "ORDER BY [票据代码], [票据记录号], [字段号] LIMIT 1"),
                                 {store_.billCode(), QString::number(block)});
  if (rs.eof()) return std::nullopt;
  return rs.value(0).toByteArray();
}

}  // namespace mh
