// The millimetre rulers along the top and left edges of the canvas frame.
#include "Rulers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "common/Units.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

const QColor kLabelColor(255, 0, 0);
const QColor kTickColor(0, 0, 0);

// Centimetre numerals are written with a leading blank where a minus sign
// would stand, as numbers are printed throughout the program.
QString numeral(int value) { return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value); }

// How many millimetres a ruler of this many pixels counts: one beyond the
// last whole millimetre, so the ruler always reaches the frame's edge.
int tickCount(int pixels, double pxPerMm) {
  if (pxPerMm <= 0.0) return 0;
  return static_cast<int>(pixels / pxPerMm) + 1;
}

}  // namespace

RulerMarks ComputeRulerMarks(const QSize& frame, double pxPerMmX, double pxPerMmY) {
  RulerMarks marks;
  marks.labels.push_back({QStringLiteral("cm"), QPoint(3, 1), 7, kTickColor});
  marks.labels.push_back({QStringLiteral("0"), QPoint(kCanvasHomeX + 2, 0), 5, kLabelColor});
  marks.topTicks.emplace_back(kCanvasHomeX, 3, kCanvasHomeX, 10);
  marks.labels.push_back({QStringLiteral("0"), QPoint(7, kCanvasHomeY + 2), 5, kLabelColor});
  marks.leftTicks.emplace_back(0, kCanvasHomeY, 7, kCanvasHomeY);

  // Ticks stand on the line y = 10 and point up: 7 pixels every centimetre,
  // 5 every half centimetre, 3 otherwise.
  const int across = tickCount(frame.width(), pxPerMmX);
  for (int i = 1; i <= across; ++i) {
    const int x = roundHalfEven(kCanvasHomeX + pxPerMmX * i);
    if (i % 10 == 0) {
      marks.labels.push_back({numeral(i / 10), QPoint(x - 2, 0), 5, kLabelColor});
      marks.topTicks.emplace_back(x, 3, x, 10);
    } else if (i % 5 == 0) {
      marks.topTicks.emplace_back(x, 5, x, 10);
    } else {
      marks.topTicks.emplace_back(x, 7, x, 10);
    }
  }

  // Down the left edge the ticks start at the frame's edge and point right.
  const int down = tickCount(frame.height(), pxPerMmY);
  for (int i = 1; i <= down; ++i) {
    const int y = roundHalfEven(kCanvasHomeY + pxPerMmY * i);
    if (i % 10 == 0) {
      marks.labels.push_back({numeral(i / 10), QPoint(3, y + 2), 5, kLabelColor});
      marks.leftTicks.emplace_back(0, y, 7, y);
    } else if (i % 5 == 0) {
      marks.leftTicks.emplace_back(0, y, 5, y);
    } else {
      marks.leftTicks.emplace_back(0, y, 3, y);
    }
  }
  return marks;
}

void DrawRulers(QPainter& painter, const QSize& frame, double pxPerMmX, double pxPerMmY,
                const QString& fontFamily) {
  const RulerMarks marks = ComputeRulerMarks(frame, pxPerMmX, pxPerMmY);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(QPen(kTickColor, 0));  // cosmetic: one pixel whatever the transform
  for (const QLine& tick : marks.topTicks) painter.drawLine(tick);
  for (const QLine& tick : marks.leftTicks) painter.drawLine(tick);
  QFont font(fontFamily);
  for (const RulerLabel& label : marks.labels) {
    font.setPointSize(label.pointSize);
    painter.setFont(font);
    painter.setPen(label.color);
    const QFontMetricsF fm(font, painter.device());
    painter.drawText(QPointF(label.pos.x(), label.pos.y() + fm.ascent()), label.text);
  }
  painter.restore();
}

void DrawRulers(PictureBox& frame) {
  frame.clear();
  const Distance oneMm = Distance::fromMm(1.0);
  const Resolution screen = Resolution::screen();
  auto painter = frame.painter();
  DrawRulers(*painter, frame.innerSize(), oneMm.pixelsX(screen), oneMm.pixelsY(screen), frame.font().family());
}

}  // namespace mh
