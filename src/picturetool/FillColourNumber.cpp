// The fill colour's number as RGB, without the graphical libraries: the unattended program converts with it.
#include "FillColourNumber.h"

namespace mh::snapscale {

QRgb FillColourNumber::toRgb(qint32 number, SystemColours systemColours) {
  const quint32 n = quint32(number);
  if (n & 0x80000000u) {
    const int index = int(n & 0xFF);
    if (systemColours) return systemColours(index);
    return index == 15 ? qRgb(240, 240, 240) : qRgb(255, 255, 255);
  }
  return qRgb(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

}  // namespace mh::snapscale
