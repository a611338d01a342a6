#pragma once
// What a ResizedPicture holds: shared by the engine and the code that turns
// its pixels into images to show. libvips (through glib) must come before any
// Qt header in a file that includes this.
#include <vips/vips8>

#include <QRgb>

#include "PictureEngine.h"

namespace mh::snapscale {

struct ResizedPicture::Pixels {
  vips::VImage image;  // 8-bit sRGB, 3 bands, or 4 with alpha
  QRgb fill = 0;       // what transparent parts become in formats without alpha
};

}  // namespace mh::snapscale
