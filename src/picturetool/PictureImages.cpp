// The engine's pixels as images to show: apart from PictureEngine.cpp so the
// unattended program links the engine without the graphical libraries.
#include "PicturePixels.h"

#include <QImage>

namespace mh::snapscale {

QImage PictureEngine::toImage(const ResizedPicture& picture) {
  if (picture.isNull()) return {};
  const vips::VImage& image = picture.pixels()->image;
  size_t size = 0;
  void* data = image.write_to_memory(&size);
  if (!data) return {};
  const bool alpha = image.bands() == 4;
  const QImage view(static_cast<const uchar*>(data), image.width(), image.height(),
                    qsizetype(image.width()) * image.bands(), alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  QImage copy = view.copy();
  g_free(data);
  return copy;
}

QImage PictureEngine::fitted(const QString& file, int maxWidth, int maxHeight) const {
  return toImage(fittedPicture(file, maxWidth, maxHeight));
}

}  // namespace mh::snapscale
