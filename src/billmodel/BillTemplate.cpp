#include "BillTemplate.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace mh {

int BillTemplate::addBlock(const TemplateBlock& b) {
  blocks_.append(b);
  return count();
}

QString BillTemplate::firstPartName() const { return partNames.size() >= 2 ? partNames.first() : QString(); }

int BillTemplate::blockWithMode(QChar letter) const {
  for (int i = 1; i <= count(); ++i)
    if (block(i).modeLetter() == letter) return i;
  return 0;
}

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

quint32 bigEndian32(const char* p) { return qFromBigEndian<quint32>(p); }
quint16 bigEndian16(const char* p) { return qFromBigEndian<quint16>(p); }

// The dots per metre across and down a picture file records in its header
// (BMP, PNG pHYs, JPEG JFIF); (0, 0) when it records none. Read from the
// bytes, not the decoder: Qt gives a picture without them the screen's.
QPointF recordedDotsPerMetre(const QByteArray& bytes) {
  const char* d = bytes.constData();
  const qsizetype n = bytes.size();
  if (n >= 46 && bytes.startsWith("BM")) {
    if (qFromLittleEndian<quint32>(d + 14) < 40) return {};  // an OS/2 header has none
    return QPointF(qFromLittleEndian<qint32>(d + 38), qFromLittleEndian<qint32>(d + 42));
  }
  if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
    for (qsizetype at = 8; at + 8 <= n;) {
      const quint32 length = bigEndian32(d + at);
      const QByteArray type(d + at + 4, 4);
      if (type == "IDAT" || length > quint32(n - at - 12)) break;
      if (type == "pHYs" && length >= 9 && d[at + 16] == 1)  // unit 1: the metre
        return QPointF(bigEndian32(d + at + 8), bigEndian32(d + at + 12));
      at += 12 + qsizetype(length);
    }
    return {};
  }
  if (n >= 4 && quint8(d[0]) == 0xFF && quint8(d[1]) == 0xD8) {
    for (qsizetype at = 2; at + 4 <= n && quint8(d[at]) == 0xFF;) {
      const quint8 marker = quint8(d[at + 1]);
      const quint16 length = bigEndian16(d + at + 2);
      if (marker == 0xDA || length < 2) break;  // the image data starts
      if (marker == 0xE0 && length >= 14 && at + 16 <= n && QByteArray(d + at + 4, 5) == QByteArray("JFIF", 5)) {
        const int units = quint8(d[at + 11]);
        const double x = bigEndian16(d + at + 12), y = bigEndian16(d + at + 14);
        if (units == 1) return QPointF(x / 0.0254, y / 0.0254);  // per inch
        if (units == 2) return QPointF(x * 100, y * 100);        // per centimetre
        return {};
      }
      at += 2 + length;
    }
  }
  return {};
}

}  // namespace

QSizeF BillTemplate::PictureSizeMm(const QByteArray& pictureBytes) {
  if (pictureBytes.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(pictureBytes);
  buffer.open(QIODevice::ReadOnly);
  const QSize pixels = QImageReader(&buffer).size();  // the header only
  if (!pixels.isValid() || pixels.isEmpty()) return {};
  const QPointF dpm = recordedDotsPerMetre(pictureBytes);
  const double defaultDpm = kDefaultPictureDpi / 0.0254;
  const double dpmX = dpm.x() > 0 ? dpm.x() : defaultDpm;
  const double dpmY = dpm.y() > 0 ? dpm.y() : defaultDpm;
  return QSizeF(pixels.width() / dpmX * 1000.0, pixels.height() / dpmY * 1000.0);
}

QSizeF BillTemplate::paperSizeMm() const {
  if (paperWidth.mm() > 0 && paperHeight.mm() > 0) return QSizeF(paperWidth.mm(), paperHeight.mm());
  const QSizeF picture = PictureSizeMm(backgroundBytes);
  if (!picture.isEmpty()) return picture;
  return QSizeF(kDefaultPaperWidthMm, kDefaultPaperHeightMm);
}

}  // namespace mh
