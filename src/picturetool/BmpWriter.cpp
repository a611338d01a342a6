// The classic Windows bitmap file, 24 bits a pixel, rows bottom-up: what the tool saves for "BMP" (libvips writes
// none).
#include "BmpWriter.h"

#include <QtEndian>
#include <limits>

namespace mh::snapscale {

namespace {
constexpr int kHeaderBytes = 14 + 40;
// 96 dots per inch, as screen pictures are marked.
constexpr quint32 kDotsPerMeter = 3780;

void put16(char*& at, quint16 value) {
  qToLittleEndian(value, at);
  at += 2;
}
void put32(char*& at, quint32 value) {
  qToLittleEndian(value, at);
  at += 4;
}
}  // namespace

QByteArray BmpWriter::rgb24(const uchar* pixels, int width, int height) {
  if (!pixels || width < 1 || height < 1) return {};
  const qint64 rowBytes = (qint64(width) * 24 + 31) / 32 * 4;  // rows padded to 4 bytes
  const qint64 imageBytes = rowBytes * height;
  if (imageBytes > std::numeric_limits<qint32>::max() - kHeaderBytes) return {};
  QByteArray file(qsizetype(kHeaderBytes + imageBytes), '\0');
  char* at = file.data();
  *at++ = 'B';
  *at++ = 'M';
  put32(at, quint32(kHeaderBytes + imageBytes));  // file size
  put32(at, 0);                                   // reserved
  put32(at, kHeaderBytes);                        // offset of the pixels
  put32(at, 40);                                  // size of the info header
  put32(at, quint32(width));
  put32(at, quint32(height));  // positive: bottom-up rows
  put16(at, 1);                // planes
  put16(at, 24);               // bits a pixel
  put32(at, 0);                // no compression
  put32(at, quint32(imageBytes));
  put32(at, kDotsPerMeter);
  put32(at, kDotsPerMeter);
  put32(at, 0);  // colours used
  put32(at, 0);  // important colours
  for (int y = height - 1; y >= 0; --y) {
    const uchar* in = pixels + qint64(y) * width * 3;
    uchar* out = reinterpret_cast<uchar*>(at);
    for (int x = 0; x < width; ++x, in += 3, out += 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
    at += rowBytes;
  }
  return file;
}

}  // namespace mh::snapscale
