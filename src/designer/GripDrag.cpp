// What a drag of one of the six grips does to the current block, in millimetres.
#include "GripDrag.h"

#include <algorithm>

#include "BlockRects.h"
#include "common/Units.h"

namespace mh {

namespace {

// The top edge after a drag to `top`: never above the paper, never below its
// bottom edge (when the paper has a height).
double TopOnPaper(double top, const QRectF& area) {
  top = std::max(top, area.top());
  if (area.height() > 0) top = std::min(top, area.bottom());
  return top;
}

}  // namespace

QRectF DragGripRect(Grip grip, const QRectF& start, const QPointF& offsetMm, const QRectF& area) {
  const double l = start.left();
  const double t = start.top();
  const double r = start.left() + start.width();
  const double b = start.top() + start.height();
  const double dx = offsetMm.x();
  const double dy = offsetMm.y();

  switch (grip) {
    case Grip::Move:
      return KeepCornerOnPaper(start.translated(dx, dy), area);
    case Grip::Top: {
      // Past the bottom edge the top edge pushes the block down at height 0.
      const double top = TopOnPaper(t + dy, area);
      return QRectF(l, top, start.width(), std::max(0.0, b - top));
    }
    case Grip::TopRight: {
      const double top = std::min(TopOnPaper(t + dy, area), std::max(b, area.top()));
      return QRectF(l, top, std::max(0.0, r + dx - l), std::max(0.0, b - top));
    }
    case Grip::BottomLeft: {
      const double left = std::min(std::max(l + dx, area.left()), std::max(r, area.left()));
      return QRectF(left, t, std::max(0.0, r - left), std::max(0.0, b + dy - t));
    }
    case Grip::Bottom:
      return QRectF(l, t, start.width(), std::max(0.0, b + dy - t));
    case Grip::BottomRight:
      return QRectF(l, t, std::max(0.0, r + dx - l), std::max(0.0, b + dy - t));
  }
  return start;
}

QPointF PixelOffsetToMm(const QPointF& offsetPixels, const Resolution& res) {
  return QPointF(Distance::fromPixelsX(offsetPixels.x(), res).mm(), Distance::fromPixelsY(offsetPixels.y(), res).mm());
}

}  // namespace mh
