// The rubber-band selection of the canvas: which blocks a rectangle catches.
#include "RubberBandSelection.h"

#include <cstdlib>

#include "common/Units.h"

namespace mh {

bool between2P(int x, int y, int x1, int y1, int x2, int y2) { return x1 <= x && x <= x2 && y1 < y && y <= y2; }

QVector<int> BlocksCaughtByBand(const BlockRects& rects, const QRect& band, const Resolution& res) {
  const int x1 = band.x();
  const int y1 = band.y();
  // x2 and y2 are the band's position plus its size, not QRect::right() and bottom(), which are
  // one less: a band at (5, 5) of size 10 reaches x2 = 15.
  const int x2 = band.x() + band.width();
  const int y2 = band.y() + band.height();
  QVector<int> caught;
  for (int i = 0; i < rects.size(); ++i) {
    const QRectF& r = rects[i];
    const float left = Distance::fromMm(r.left()).pixelsX(res);
    const float top = Distance::fromMm(r.top()).pixelsY(res);
    const float right = left + Distance::fromMm(r.width()).pixelsX(res);
    const float bottom = top + Distance::fromMm(r.height()).pixelsY(res);
    // Right and bottom come from the unrounded left and top plus the size, and are rounded only at
    // the end.
    const int xs[2] = {roundHalfEven(left), roundHalfEven(right)};
    const int ys[2] = {roundHalfEven(top), roundHalfEven(bottom)};
    // Top-left, top-right, bottom-left, bottom-right.
    bool inside = false;
    for (int corner = 0; corner < 4 && !inside; ++corner) {
      // corner % 2 picks left or right and corner / 2 picks top or bottom; the loop stops at the
      // first corner caught.
      inside = between2P(xs[corner % 2], ys[corner / 2], x1, y1, x2, y2);
    }
    if (inside) caught.append(i + 1);
  }
  return caught;
}

QRect BandBetween(const QPoint& press, const QPoint& pointer) {
  // A press at (30, 20) and a pointer at (10, 5) give (10, 5, 20, 15), whichever way the band was
  // dragged.
  return QRect(std::min(press.x(), pointer.x()), std::min(press.y(), pointer.y()), std::abs(pointer.x() - press.x()),
               std::abs(pointer.y() - press.y()));
}

}  // namespace mh
