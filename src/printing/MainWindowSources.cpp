/*
 * Loads the stored photo pictures of a record, keyed by block number, and an operator's signature
 * picture. Both catch dao::Error, so a read failure gives fewer photos or a null signature instead
 * of an exception.
 */
#include "MainWindowSources.h"

#include <QBuffer>

#include "admin/UserSignature.h"
#include "common/Globals.h"
#include "platform/DaoBlob.h"
#include "platform/DaoDatabase.h"
#include "platform/DaoError.h"
#include "platform/PathRules.h"

namespace mh::printing {

QHash<int, QImage> StoredPhotos(const BillTemplate& tpl, const BillRecord& record) {
  QHash<int, QImage> photos;
  // Nothing is looked up for a record with ID 0, a template without a code, or a template whose
  // photo index 1 maps to block 0.
  if (record.id == 0 || tpl.code.isEmpty() || tpl.blockOfPhotoIndex(1) == 0) return photos;
  try {
    const QString path = paths::inProgramFolder(QStringLiteral("data/data_") + tpl.code + QStringLiteral(".dat"));
    auto db = dao::Database::open(path);
    for (int i = 1; i <= tpl.count(); ++i) {
      if (!tpl.block(i).isPhoto()) continue;
      // ORDER BY ID puts the lowest matching ID first when several rows fit one block.
      const QVariant id = db->scalar(QStringLiteral("SELECT ID FROM photo WHERE [票据代码]=? AND [票据记录号]=? "
                                                     "AND [字段号]=? ORDER BY ID"),
                                      {tpl.code, QString::number(record.id), QString::number(i)});
      // An invalid value means no stored row, so the block is left out.
      if (!id.isValid()) continue;
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      dao::readBlobToDevice(*db, QStringLiteral("photo"), QStringLiteral("PhotoPicture"),
                            id.toLongLong(), buffer);
      const QImage picture = QImage::fromData(bytes);
      // Bytes that do not decode give a null image, and the block is left out as well.
      if (!picture.isNull()) photos.insert(i, picture);
    }
  } catch (const dao::Error&) {
    // A record database that cannot be read prints the record without photos.
  }
  return photos;
}

QImage OperatorSignature(const QString& operatorName) {
  QImage picture;
  try {
    admin::LoadUserSignature(operatorName, picture);
  } catch (const dao::Error&) {
    // Any partly loaded picture is dropped, so a failed read always returns a null image.
    picture = QImage();
  }
  return picture;
}

}  // namespace mh::printing
