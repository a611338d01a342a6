#include "FillColourNumber.h"

#include <atomic>

namespace mh::snapscale {

namespace {
std::atomic<FillColourNumber::SystemColours> gSystemColours{nullptr};
}  // namespace

QRgb FillColourNumber::toRgb(qint32 number) {
  const quint32 n = quint32(number);
  if (n & 0x80000000u) {
    const int index = int(n & 0xFF);
    if (const SystemColours lookup = gSystemColours.load()) return lookup(index);
    return index == 15 ? qRgb(240, 240, 240) : qRgb(255, 255, 255);
  }
  return qRgb(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

void FillColourNumber::setSystemColours(SystemColours lookup) { gSystemColours.store(lookup); }

}  // namespace mh::snapscale
