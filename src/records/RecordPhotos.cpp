// The photos stored with records.
#include "RecordStore.h"

#include "RecordStoreInternals.h"

namespace mh {

using namespace record_store;

QMap<int, QByteArray> RecordStore::photosOf(qint64 recordId) const {
  QMap<int, QByteArray> pictures;
  dao::Recordset rs = db().query(QStringLiteral("SELECT [字段号], PhotoPicture FROM photo WHERE [票据代码]=? AND "
                                                "[票据记录号]=? ORDER BY ID"),
                                 {code_, QString::number(recordId)});
  for (; !rs.eof(); rs.moveNext()) {
    const QByteArray bytes = rs.value(1).toByteArray();
    if (!bytes.isEmpty()) pictures.insert(rs.text(0).toInt(), bytes);
  }
  return pictures;
}

std::optional<QByteArray> RecordStore::samplePhotoOf(int block) const {
  dao::Recordset rs = db().query(QStringLiteral("SELECT PhotoPicture FROM photo WHERE [票据代码] = ? AND [字段号] = ? "
                                                "ORDER BY [票据代码], [票据记录号], [字段号] LIMIT 1"),
                                 {code_, QString::number(block)});
  if (rs.eof()) return std::nullopt;
  return rs.value(0).toByteArray();
}

}  // namespace mh
