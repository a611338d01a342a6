// Small pieces of the bill canvas: the rubber band's catch, the special-character and colour strips, and the bars
// that slide in from the top.
#include <gtest/gtest.h>

#include <QPixmap>

#include "ColourStrip.h"
#include "RubberBandSelection.h"
#include "SlideIn.h"
#include "SpecialCharacters.h"
#include "PixelRects.h"
#include "common/Units.h"

namespace {

const mh::Resolution kScreen = mh::Resolution::uniform(96);

QRectF Px(double x, double y, double w, double h) { return MmRectOfPixels(x, y, w, h, kScreen); }

TEST(RubberBand, Between2PCountsLeftRightAndBottomEdgesButNotTheTop) {
  struct Case {
    int x, y;
    bool inside;
  };
  // Rectangle (10, 20) to (30, 40).
  const Case cases[] = {{10, 30, true},  {30, 30, true},  {20, 40, true}, {20, 20, false},
                        {9, 30, false},  {31, 30, false}, {20, 41, false}, {10, 21, true}};
  for (const Case& c : cases) EXPECT_EQ(mh::between2P(c.x, c.y, 10, 20, 30, 40), c.inside) << c.x << "," << c.y;
}

TEST(RubberBand, CatchesABlockByACornerInsideTheBand) {
  const mh::BlockRects rects = {
      Px(0, 0, 300, 200),     // 1: the band lies wholly inside it
      Px(40, 50, 20, 10),     // 2: top edge on the band's top edge, bottom corners inside
      Px(40, 50, 20, 100),    // 3: top edge on the band's top edge, bottom corners below it
      Px(150, 60, 30, 10),    // 4: top-left corner on the band's right edge
      Px(500, 500, 10, 10),   // 5: far away
  };
  const QRect band = mh::BandBetween(QPoint(150, 50), QPoint(30, 120));  // dragged up and left
  EXPECT_EQ(band, QRect(30, 50, 120, 70));
  EXPECT_EQ(mh::BlocksCaughtByBand(rects, band, kScreen), QVector<int>({2, 4}));
}

TEST(SpecialCharacters, CellsAndTheirCharacters) {
  struct Case {
    double x;
    int cell;
  };
  const Case cases[] = {{0, 1}, {10, 1}, {10.5, 2}, {219, 22}, {220, 22}, {220.5, 0}, {-0.5, 0}};
  for (const Case& c : cases) EXPECT_EQ(mh::SpecialCharCellAt(c.x, 220), c.cell) << c.x;
  EXPECT_EQ(mh::SpecialCharacter(1), QStringLiteral("￥"));
  EXPECT_EQ(mh::SpecialCharacter(13), QStringLiteral("㊣"));
  EXPECT_EQ(mh::SpecialCharacter(22), QStringLiteral("≧"));
  EXPECT_EQ(mh::SpecialCharacter(0), QString());
  EXPECT_EQ(mh::SpecialCharacter(23), QString());
  EXPECT_EQ(mh::SpecialCharCellFrame(3, 220, 12), QRectF(20, 1, 10, 10));
  EXPECT_EQ(mh::SpecialCharStripPicture().size(), QSize(220, 12));
}

TEST(ColourStrip, ColoursAsStoredNumbersRedInTheLowByte) {
  const QImage strip = mh::ColourStripPicture();
  ASSERT_EQ(strip.size(), QSize(135, 18));
  EXPECT_EQ(mh::ColourNumberAt(strip, {0, 9}), 255u) << "red";
  EXPECT_EQ(mh::ColourNumberAt(strip, {91, 0}), 16777215u) << "white";
  EXPECT_EQ(mh::ColourNumberAt(strip, {134, 17}), 0u) << "black";
  EXPECT_EQ(mh::ColourNumberAt(strip, {135, 0}), 0u) << "outside the strip";
  bool blue = false;
  for (int x = 0; x < 91; ++x) blue |= mh::ColourNumberAt(strip, {x, 5}) == 0xFF0000u;
  EXPECT_TRUE(blue) << "pure blue is RGB(0, 0, 255) = 16711680";
}

TEST(SlideIn, BarsMoveDownByGrowingStepsAndStopBelowTheEdge) {
  int top = -30;
  int step = 0;
  QVector<int> tops;
  int ticks = 0;
  for (bool stop = false; !stop && ticks < 50; ++ticks) {
    const mh::SlideTick t = mh::NextSlideTick(top, step);
    top = t.top;
    step = t.step;
    stop = t.stop;
    tops.append(top);
  }
  EXPECT_EQ(tops, QVector<int>({-30, -29, -27, -24, -20, -15, -9, -2, 6, 6}));
  EXPECT_EQ(ticks, 10);
  EXPECT_EQ(step, 1);

  // A bar exactly at 0 still moves once more before it stops.
  auto t1 = mh::NextSlideTick(0, 0);
  auto t2 = mh::NextSlideTick(t1.top, t1.step);
  auto t3 = mh::NextSlideTick(t2.top, t2.step);
  EXPECT_EQ(QVector<int>({t1.top, t2.top, t3.top}), QVector<int>({0, 1, 1}));
  EXPECT_FALSE(t2.stop);
  EXPECT_TRUE(t3.stop);
}

}  // namespace
