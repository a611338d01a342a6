// The signature picture the operator dialog holds between a choice and the save: the one stored for the operator last
// shown, one chosen from a file, or none after a clear.
#include "HeldSignature.h"

#include <QBuffer>
#include <QImageReader>
#include <cerrno>
#include <cmath>

#include "platform/DaoBlob.h"
#include "platform/DaoDatabase.h"
#include "platform/Dialogs.h"
#include "platform/SystemErrorText.h"

namespace mh::admin {
namespace {

// Turns a real pixel size into whole pixels, halves to the even neighbour.
int wholePixels(double value) { return static_cast<int>(std::nearbyint(value)); }

// Why a picture file could not be read, in the user's words.
QString readFailure(const QImageReader& reader) {
  // Error kinds with no text of their own, such as UnknownError, fall through to the system text
  // for error number 0.
  switch (reader.error()) {
    case QImageReader::FileNotFoundError:
      return SystemErrorText(ENOENT);
    case QImageReader::DeviceError:
      return QStringLiteral("无法读取该文件");
    case QImageReader::UnsupportedFormatError:
      return QStringLiteral("不是可以识别的图片格式");
    case QImageReader::InvalidDataError:
      return QStringLiteral("图片数据已损坏");
    case QImageReader::UnknownError:
      break;
  }
  return SystemErrorText(0);
}

}  // namespace

// The longer side is cut to at most 300 pixels and the other follows the ratio; smaller pictures
// keep their size. 600x200 gives 300 and 300/3 = 100, so 300x100; 200x800 gives 0.25*300, so
// 75x300; a square takes the second branch.
QSize HeldSignature::scaledSize(const QSize& picture) {
  const double w = picture.width();
  const double h = picture.height();
  if (w <= 0 || h <= 0) return {};
  if (w > h) {
    const double nw = w < 300 ? w : 300;
    return {wholePixels(nw), wholePixels(nw / (w / h))};
  }
  const double nh = h < 300 ? h : 300;
  return {wholePixels((w / h) * nh), wholePixels(nh)};
}

// Every field is reset first, so a missing or undecodable stored picture leaves nothing held while
// the owner is still recorded and chosen_ stays false.
void HeldSignature::loadStored(dao::Database& db, qint64 id, const QString& owner, bool hasPicture) {
  owner_ = owner;
  chosen_ = false;
  picture_ = QImage();
  held_ = false;
  if (!hasPicture) return;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  dao::readBlobToDevice(db, QStringLiteral("usr"), QStringLiteral("SignaturePicture"), id, buffer);
  const QImage stored = QImage::fromData(bytes);
  if (stored.isNull()) return;
  picture_ = stored.scaled(scaledSize(stored.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  held_ = true;
}

// On a failed read it warns and returns false, leaving the held picture and flags as they were.
bool HeldSignature::takeFile(const QString& path) {
  QImageReader reader(path);
  const QImage picture = reader.read();
  if (picture.isNull()) {
    dialogs().warn(QStringLiteral("无法读取这张图片：") + readFailure(reader));
    return false;
  }
  picture_ = picture.scaled(scaledSize(picture.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  held_ = true;
  chosen_ = true;
  return true;
}

void HeldSignature::clear() {
  picture_ = QImage();
  held_ = false;
  // A clear counts as a choice, like a file, so it is written for whichever operator is saved
  // next.
  chosen_ = true;
}

void HeldSignature::forget() {
  picture_ = QImage();
  held_ = false;
  owner_.clear();
  chosen_ = false;
}

bool HeldSignature::belongsTo(const QString& name) const {
  // A choice (file or clear) belongs to any name; an unchanged stored picture belongs only to its
  // owner, compared case-insensitively.
  return chosen_ || owner_.compare(name, Qt::CaseInsensitive) == 0;
}

void HeldSignature::writeInto(dao::Database& db, qint64 id, bool withPicture) const {
  if (withPicture && held_ && !picture_.isNull()) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture_.save(&buffer, "BMP");
    // Closing and reopening for reading puts the position back at the start, so the blob writer
    // reads the whole BMP.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    dao::writeBlobFromDevice(db, QStringLiteral("usr"), QStringLiteral("SignaturePicture"), id, buffer);
  } else {
    // A clear, or withPicture false, empties the stored picture column.
    db.execute(QStringLiteral("UPDATE usr SET [SignaturePicture]=NULL WHERE [ID]=?"), {id});
  }
}

void HeldSignature::savedFor(const QString& name) {
  // A held picture that belongs to another operator is dropped. Otherwise it becomes name's stored
  // picture, and chosen_ false keeps it from going to the next operator saved.
  if (!belongsTo(name)) {
    forget();
    return;
  }
  owner_ = name;
  chosen_ = false;
}

}  // namespace mh::admin
