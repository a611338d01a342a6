// The 田-shaped calibration pattern in millimetres: a frame and the two centre lines across and down.
#include "TestPattern.h"

#include <QPainter>
#include <QPen>

namespace mh::printing {

void TestPattern::draw(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(Qt::black, kLineMm);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The frame's stroke lies inside the pattern's size.
  const double half = kLineMm / 2;
  painter.drawRect(QRectF(half, half, kWidthMm - kLineMm, kHeightMm - kLineMm));
  const QPointF c = centreMm();
  painter.drawLine(QPointF(c.x(), 0), QPointF(c.x(), kHeightMm));
  painter.drawLine(QPointF(0, c.y()), QPointF(kWidthMm, c.y()));
  painter.restore();
}

}  // namespace mh::printing
