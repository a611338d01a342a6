#pragma once
// The 田-shaped calibration pattern in millimetres: a frame and the two
// centre lines across and down. The printer and the wizard's window draw it
// through the sheet renderer, so both show the same pattern at the same size;
// the window marks the centre in red on top (never printed).
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace mh::printing {

class TestPattern {
 public:
  static constexpr double kWidthMm = 40.6;
  static constexpr double kHeightMm = 15.8;
  static constexpr double kLineMm = 0.25;       // every stroke's width

  static QSizeF sizeMm() { return QSizeF(kWidthMm, kHeightMm); }
  // The centre of the centre lines' strokes, from the pattern's top-left
  // corner (the outer edge of the frame's stroke).
  static QPointF centreMm() { return QPointF(kWidthMm / 2, kHeightMm / 2); }

  // Draws the pattern with its top-left corner at (0, 0) on a painter whose
  // units are millimetres.
  static void draw(QPainter& painter);
};

}  // namespace mh::printing
