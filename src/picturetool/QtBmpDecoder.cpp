// The BMP decoder of the graphical libraries (Qt's own BMP reader).
#include "QtBmpDecoder.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

namespace mh::snapscale {

namespace {

// Qt refuses pictures above its own allocation limit (256 MB); the engine's
// pixel limit, checked on the header before this runs, is the one in force.
// The limit is only ever raised, so a read on another thread never sees it
// fall under what its picture needs.
void allowAllocation(const QSize& size) {
  static std::mutex mutex;
  const qint64 megabytes = qint64(size.width()) * size.height() * 4 / (1024 * 1024) + 1;
  const std::lock_guard<std::mutex> lock(mutex);
  const int limit = QImageReader::allocationLimit();
  if (limit != 0 && megabytes > limit) QImageReader::setAllocationLimit(int(std::min<qint64>(megabytes, INT_MAX)));
}

}  // namespace

bool DecodeBmpWithQt(int fd, BmpPixels* out) {
  QFile file;
  if (!out || !file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !file.seek(0)) return false;
  QImageReader reader(&file, "bmp");
  allowAllocation(reader.size());
  QImage image;
  if (!reader.read(&image) || image.isNull()) return false;
  const bool alpha = image.hasAlphaChannel();
  image = std::move(image).convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  if (image.isNull()) return false;
  out->width = image.width();
  out->height = image.height();
  out->bands = alpha ? 4 : 3;
  const qsizetype rowBytes = qsizetype(out->width) * out->bands;
  out->bytes.resize(rowBytes * out->height);
  for (int y = 0; y < out->height; ++y)
    std::memcpy(out->bytes.data() + y * rowBytes, image.constScanLine(y), size_t(rowBytes));
  return true;
}

}  // namespace mh::snapscale
