// Reading a picture file into an image.
#include "PictureFile.h"

#include <QFileInfo>

namespace mh {

QImage ReadPictureFile(const QString& path) {
  QImage picture;
  if (QFileInfo::exists(path)) picture.load(path);
  return picture;
}

}  // namespace mh
