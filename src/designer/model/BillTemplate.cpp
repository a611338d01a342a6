/*
 * Keeps a bill template's blocks numbered from 1 in the order they were added, finds blocks by
 * their auto-mode letter and ranks the photo blocks among them. It also works out the paper's size
 * in millimetres. The paper size comes from the set width and height, else from the background
 * picture's pixels and recorded resolution, else from default constants. A picture's resolution is
 * read straight from the header for a BMP, and from what Qt's decoder reports for other formats.
 */
#include "BillTemplate.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace mh {

// The count after appending is the new block's number: with 3 blocks, the added one is block 4.
int BillTemplate::addBlock(const TemplateBlock& b) {
  blocks_.append(b);
  return count();
}

void BillTemplate::removeLastBlock() {
  if (!blocks_.isEmpty()) blocks_.removeLast();
}

QString BillTemplate::firstPartName() const { return partNames.size() >= 2 ? partNames.first() : QString(); }

// Returns the lowest-numbered block with that letter, or 0 when none has it.
int BillTemplate::blockWithMode(QChar letter) const {
  for (int i = 1; i <= count(); ++i)
    if (block(i).modeLetter() == letter) return i;
  return 0;
}

// The rank counts from 1 among photo blocks only. With photos at blocks 2 and 5, photoIndexOf(5)
// is 2 and blockOfPhotoIndex(2) is 5; a non-photo block gives 0.
int BillTemplate::photoIndexOf(int number) const {
  if (!hasBlock(number) || !block(number).isPhoto()) return 0;
  int k = 0;
  for (int i = 1; i <= number; ++i)
    if (block(i).isPhoto()) ++k;
  return k;
}

int BillTemplate::blockOfPhotoIndex(int k) const {
  int seen = 0;
  for (int i = 1; i <= count(); ++i)
    if (block(i).isPhoto() && ++seen == k) return i;
  return 0;
}

QImage BillTemplate::backgroundImage() const {
  if (backgroundBytes.isEmpty()) return {};
  return QImage::fromData(backgroundBytes);
}

namespace {

// Dots per metre across and down a BMP file records (0 = none), read from its
// header: Qt gives a BMP without them the screen's resolution instead.
QPointF bmpDotsPerMetre(const QByteArray& bytes) {
  constexpr int kInfoHeaderEnd = 46;
  if (bytes.size() < kInfoHeaderEnd || !bytes.startsWith("BM")) return {};
  // The 14-byte file header is followed by the info header. Its size is at offset 14, and its
  // horizontal and vertical pixels per metre are at 38 and 42, which is why 46 bytes are needed.
  const quint32 headerSize = qFromLittleEndian<quint32>(bytes.constData() + 14);
  if (headerSize < 40) return {};  // an OS/2 header has no resolution
  return QPointF(qFromLittleEndian<qint32>(bytes.constData() + 38), qFromLittleEndian<qint32>(bytes.constData() + 42));
}

}  // namespace

QSizeF BillTemplate::PictureSizeMm(const QByteArray& pictureBytes) {
  if (pictureBytes.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(pictureBytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The size comes from the header without decoding the picture, so an unreadable or zero-sized
  // picture is given up on here.
  const QSize pixels = reader.size();
  if (!pixels.isValid() || pixels.isEmpty()) return {};
  QPointF dpm;
  if (reader.format() == "bmp") {
    dpm = bmpDotsPerMetre(pictureBytes);
  } else {
    // Other formats: what the decoder read, unless it is the default Qt puts
    // on a picture that records nothing.
    const QImage image = reader.read();
    const QImage unrecorded(1, 1, QImage::Format_RGB32);
    // A fresh 1x1 image carries Qt's default resolution; if either axis differs from it, both axes
    // are taken from the file.
    if (image.dotsPerMeterX() != unrecorded.dotsPerMeterX() || image.dotsPerMeterY() != unrecorded.dotsPerMeterY())
      dpm = QPointF(image.dotsPerMeterX(), image.dotsPerMeterY());
  }
  const double defaultDpm = kDefaultPictureDpi / 0.0254;
  const double dpmX = dpm.x() > 0 ? dpm.x() : defaultDpm;
  const double dpmY = dpm.y() > 0 ? dpm.y() : defaultDpm;
  // Pixels divided by dots per metre gives metres: 400 pixels at 2000 dots per metre is 0.2 m, so
  // 200 mm.
  return QSizeF(pixels.width() / dpmX * 1000.0, pixels.height() / dpmY * 1000.0);
}

QSizeF BillTemplate::paperSizeMm() const {
  // Both sides must be positive to be used; if either is 0, the picture or the defaults decide
  // both.
  if (paperWidth.mm() > 0 && paperHeight.mm() > 0) return QSizeF(paperWidth.mm(), paperHeight.mm());
  const QSizeF picture = PictureSizeMm(backgroundBytes);
  if (!picture.isEmpty()) return picture;
  return QSizeF(kDefaultPaperWidthMm, kDefaultPaperHeightMm);
}

}  // namespace mh
