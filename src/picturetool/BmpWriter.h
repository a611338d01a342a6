#pragma once
// The classic Windows bitmap file, 24 bits a pixel, rows bottom-up: what the
// tool saves for "BMP" (libvips writes none).
#include <QByteArray>
#include <QtGlobal>

namespace mh::snapscale {

class BmpWriter {
 public:
  // The file for width x height pixels given as R, G, B bytes, rows top-down
  // without padding; empty for a size no BMP file can hold.
  static QByteArray rgb24(const uchar* pixels, int width, int height);
};

}  // namespace mh::snapscale
