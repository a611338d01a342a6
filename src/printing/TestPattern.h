#pragma once
// The 田-shaped calibration pattern in millimetres: a frame, the two centre
// lines across and down, and a ring round their crossing that marks the
// centre. The printer and the wizard's window draw it through the sheet
// renderer, so both show the same pattern at the same size.
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace mh::printing {

class TestPattern {
 public:
  static constexpr double kWidthMm = 40.6;
  static constexpr double kHeightMm = 15.8;
  static constexpr double kLineMm = 0.25;       // every stroke's width
  static constexpr double kCentreRingMm = 1.5;  // radius of the centre mark

  static QSizeF sizeMm() { return QSizeF(kWidthMm, kHeightMm); }
  // The centre of the centre lines' strokes, from the pattern's top-left
  // corner (the outer edge of the frame's stroke).
  static QPointF centreMm() { return QPointF(kWidthMm / 2, kHeightMm / 2); }

  // Draws the pattern with its top-left corner at (0, 0) on a painter whose
  // units are millimetres.
  static void draw(QPainter& painter);
};

}  // namespace mh::printing
