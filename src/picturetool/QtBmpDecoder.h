#pragma once
// The BMP decoder of the graphical libraries (Qt's own BMP reader).
#include "BmpDecoder.h"

namespace mh::snapscale {

bool DecodeBmpWithQt(int fd, BmpPixels* out);

}  // namespace mh::snapscale
