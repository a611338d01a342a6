#pragma once
// Block rectangles given in screen pixels, stored in millimetres, as the
// layout tools' tests describe their examples.
#include <QRectF>

#include "common/Units.h"

inline QRectF MmRectOfPixels(double x, double y, double w, double h, const mh::Resolution& res) {
  return QRectF(mh::Distance::fromPixelsX(x, res).mm(), mh::Distance::fromPixelsY(y, res).mm(),
                mh::Distance::fromPixelsX(w, res).mm(), mh::Distance::fromPixelsY(h, res).mm());
}
