// The rulers round the bill canvas: each millimetre's tick and numeral across and down, drawn and redrawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "Rulers.h"
#include "common/Units.h"
#include "platform/PictureBox.h"

namespace {

// This is pixels per millimetre at 96 dpi, 96 / 25.4.
const double kP96 = mh::Distance::fromMm(1).pixelsX(mh::Resolution::uniform(96));  // 3.7795...

// A negative x or y skips that coordinate's check. The first label that matches is returned, or
// nullptr if none does.
const mh::RulerLabel* findLabel(const mh::RulerMarks& marks, const QString& text, int x = -1, int y = -1) {
  for (const auto& l : marks.labels)
    if (l.text == text && (x < 0 || l.pos.x() == x) && (y < 0 || l.pos.y() == y)) return &l;
  return nullptr;
}

}  // namespace

TEST(Rulers, TopRulerOfAFrame1000PixelsWide) {
  const mh::RulerMarks marks = mh::ComputeRulerMarks(QSize(1000, 100), kP96, kP96);
  // After the zero tick, the count is int(1000 / 3.7795) + 1 = 264 + 1 = 265. So the last tick, at
  // 16 + 265 × 3.7795 ≈ 1017.6, falls outside the frame.
  ASSERT_EQ(marks.topTicks.size(), 1u + 265u);  // the zero and 265 millimetres
  EXPECT_EQ(marks.topTicks.front(), QLine(16, 3, 16, 10));
  const int last = mh::roundHalfEven(16 + 265 * kP96);
  EXPECT_EQ(marks.topTicks.back(), QLine(last, 5, last, 10));  // 265 is a fifth
  EXPECT_GT(last, 1000);  // beyond the frame's right edge

  const struct {
    int mm;
    int topY;
  } ticks[] = {{1, 7}, {4, 7}, {5, 5}, {9, 7}, {10, 3}, {15, 5}, {100, 3}, {260, 3}};
  for (const auto& t : ticks) {
    const int x = mh::roundHalfEven(16 + t.mm * kP96);
    EXPECT_EQ(marks.topTicks[t.mm], QLine(x, t.topY, x, 10)) << t.mm << " mm";
  }
  // 1 mm at 96 dpi: 16 + 3.78 = 19.78 -> 20; 10 mm: 53.795 -> 54.
  EXPECT_EQ(marks.topTicks[1].x1(), 20);
  EXPECT_EQ(marks.topTicks[10].x1(), 54);

  // Numerals 1 to 26 two pixels left of every tenth tick, with the leading blank.
  for (int cm = 1; cm <= 26; ++cm) {
    // Numeral N goes two pixels left of the 10 × N mm tick at y 0. It is red at 5 points, and its
    // text has a leading space.
    const int x = marks.topTicks[cm * 10].x1() - 2;
    const auto* label = findLabel(marks, QStringLiteral(" %1").arg(cm), x, 0);
    ASSERT_NE(label, nullptr) << cm;
    EXPECT_EQ(label->color, QColor(255, 0, 0));
    EXPECT_EQ(label->pointSize, 5);
  }
  // Tick 270 mm would be past the last tick, 265, so no numeral " 27" is made.
  EXPECT_EQ(findLabel(marks, " 27"), nullptr);
  // The "cm" label and both "0" labels are at fixed places whatever the frame's size.
  EXPECT_NE(findLabel(marks, "cm", 3, 1), nullptr);
  EXPECT_NE(findLabel(marks, "0", 18, 0), nullptr);
  EXPECT_NE(findLabel(marks, "0", 7, 14), nullptr);
}

TEST(Rulers, LeftRulerUsesTheVerticalScale) {
  // 120 / 25.4 ≈ 4.7244 pixels per millimetre down, so the left ruler ignores the across scale.
  const double q = mh::Distance::fromMm(1).pixelsY(mh::Resolution{96, 120});  // 4.7244
  const mh::RulerMarks marks = mh::ComputeRulerMarks(QSize(100, 480), kP96, q);
  ASSERT_EQ(marks.leftTicks.size(), 1u + 102u);  // int(480 / 4.7244) + 1
  // Left ticks start at y 12 and run right from x 0. They are 7 long for tenths, 5 for fifths and
  // 3 otherwise.
  EXPECT_EQ(marks.leftTicks.front(), QLine(0, 12, 7, 12));
  const int y5 = mh::roundHalfEven(12 + 5 * q);
  const int y10 = mh::roundHalfEven(12 + 10 * q);
  EXPECT_EQ(marks.leftTicks[1], QLine(0, mh::roundHalfEven(12 + q), 3, mh::roundHalfEven(12 + q)));
  EXPECT_EQ(marks.leftTicks[5], QLine(0, y5, 5, y5));
  EXPECT_EQ(marks.leftTicks[10], QLine(0, y10, 7, y10));
  // Left numerals are at x 3, two pixels below their tenth tick.
  EXPECT_NE(findLabel(marks, " 1", 3, y10 + 2), nullptr);
  EXPECT_NE(findLabel(marks, " 10", 3, mh::roundHalfEven(12 + 100 * q) + 2), nullptr);
}

TEST(Rulers, DrawnTicksLandOnTheirPixelsAndARedrawClearsOldMarks) {
  mh::PictureBox frame;
  frame.setBackColor(Qt::white);
  frame.setInnerSize(QSize(300, 200));
  mh::DrawRulers(frame);
  const double p = mh::Distance::fromMm(1).pixelsX(mh::Resolution::screen());
  const int x10 = mh::roundHalfEven(16 + 10 * p);
  const int x11 = mh::roundHalfEven(16 + 11 * p);
  QImage img = frame.image();
  EXPECT_EQ(img.pixelColor(x10, 3), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(x10, 10), QColor(Qt::black));
  // The 11 mm tick is short, so it starts at y 7 and leaves y 6 white.
  EXPECT_EQ(img.pixelColor(x11, 7), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(x11, 6), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(0, 12), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(100, 100), QColor(Qt::white));  // nothing inside the canvas area

  // A larger frame redraws both rulers; a smaller one leaves no old ticks.
  frame.setInnerSize(QSize(150, 100));
  mh::DrawRulers(frame);
  frame.setInnerSize(QSize(300, 200));
  img = frame.image();
  // After growing back without a redraw, the 60 mm tick's place (about x 243, outside the 150 px
  // frame) is still white. The smaller redraw cleared the old tick and drew none there.
  EXPECT_EQ(img.pixelColor(mh::roundHalfEven(16 + 60 * p), 3), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(x10, 3), QColor(Qt::black));
}

TEST(Rulers, NoScaleNoTicks) {
  // A scale of zero or below gives only the zero tick on each ruler.
  const mh::RulerMarks marks = mh::ComputeRulerMarks(QSize(100, 100), 0.0, -1.0);
  EXPECT_EQ(marks.topTicks.size(), 1u);
  EXPECT_EQ(marks.leftTicks.size(), 1u);
}
