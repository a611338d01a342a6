// The resolution a picture file records in its own header: the one reader for the paper a background picture covers,
// wherever that is worked out.
#include "PictureResolution.h"

#include <QtEndian>

namespace mh {

namespace {

quint32 bigEndian32(const char* p) { return qFromBigEndian<quint32>(p); }
quint16 bigEndian16(const char* p) { return qFromBigEndian<quint16>(p); }

}  // namespace

QPointF RecordedDotsPerMetre(const QByteArray& bytes) {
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

}  // namespace mh
