#pragma once
// The millimetre rulers along the top and left edges of the canvas frame.
// Their zeros lie at the canvas's home position (16, 12) in the frame, so a
// tick at k millimetres meets a block edge at k millimetres while the canvas
// is at home. They are fixed to the frame and do not follow a dragged canvas.
#include <QColor>
#include <QLine>
#include <QPoint>
#include <QSize>
#include <QString>
#include <vector>

class QPainter;

namespace mh {

class PictureBox;

// Where the canvas's top-left corner lies in its frame when at home.
inline constexpr int kCanvasHomeX = 16;
inline constexpr int kCanvasHomeY = 12;

// One text of the rulers, its top-left corner at pos.
struct RulerLabel {
  QString text;
  QPoint pos;
  int pointSize = 5;
  QColor color;
};

// Everything the rulers draw for one frame size, in frame pixels.
struct RulerMarks {
  std::vector<QLine> topTicks;   // the zero first, then one per millimetre across
  std::vector<QLine> leftTicks;  // the zero first, then one per millimetre down
  std::vector<RulerLabel> labels;
};

// The marks for a frame of inner size frame, with pxPerMmX (p) and pxPerMmY
// (q) pixels per millimetre across and down. Across, millimetre i (1 to
// frame width / p + 1) stands at x = 16 + p * i, rounded halves to even: every
// tenth reaches from y 3 to 10 and carries the centimetres (" 1", " 2", ...)
// at (x - 2, 0), every fifth from y 5, the others from y 7. Down, millimetre
// i stands at y = 12 + q * i from x 0 to 7, 5 or 3, the centimetres at
// (3, y + 2). "cm" (size 7) at (3, 1), the zeros "0" at (18, 0) and (7, 14).
RulerMarks ComputeRulerMarks(const QSize& frame, double pxPerMmX, double pxPerMmY);

// Draws the marks with one-pixel black ticks and red numerals in fontFamily.
// The painter's area is not cleared first.
void DrawRulers(QPainter& painter, const QSize& frame, double pxPerMmX, double pxPerMmY, const QString& fontFamily);

// Clears the frame's drawing and draws its rulers in its own font, with the
// screen's pixels per millimetre.
void DrawRulers(PictureBox& frame);

}  // namespace mh
