// An operator's electronic-signature picture, as printing and the print preview draw it into signature blocks.
#include "UserSignature.h"

#include <QBuffer>

#include "MainDatabase.h"
#include "Operators.h"
#include "platform/DaoBlob.h"
#include "platform/PictureBox.h"

namespace mh::admin {

bool LoadUserSignature(const QString& operatorName, QImage& picture) {
  picture = QImage();
  auto db = OpenMainDatabase();
  const auto row = FindOperator(*db, operatorName);
  if (!row || !row->hasSignature) return false;
  // Read straight from the column in chunks; no temporary file is needed.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  dao::readBlobToDevice(*db, QStringLiteral("usr"), QStringLiteral("SignaturePicture"), row->id, buffer);
  buffer.close();
  picture = QImage::fromData(bytes);
  return !picture.isNull();
}

bool LoadUserSignature(const QString& operatorName, PictureBox& box) {
  box.clear();
  QImage picture;
  if (!LoadUserSignature(operatorName, picture)) return false;
  box.setPicture(picture);
  return true;
}

}  // namespace mh::admin
