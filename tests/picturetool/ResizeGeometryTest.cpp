// The picture tool's resize geometry: the letterbox placement, each batch mode's box, and unusable numbers.
#include <gtest/gtest.h>

#include "ResizeGeometry.h"

using namespace mh::snapscale;

TEST(ResizeGeometryTest, LetterboxPlacesThePictureAndItsBands) {
  struct Case { int w, h, W, H; double x, y, dw, dh; } cases[] = {
      {1000, 500, 800, 800, 0, 200, 800, 400},   // wider: bands above and below
      {600, 800, 800, 600, 175, 0, 450, 600},    // taller: bands left and right
      {800, 600, 400, 300, 0, 0, 400, 300},      // same ratio: height-fit, no band
      {300, 200, 600, 200, 150, 0, 300, 200},    // mode 4 example
      {1001, 667, 333, 333, 0, 55, 333, 222},    // odd sizes: 333/1.5007 = 221.9 -> 222, (333-222)/2 = 55
      {7, 1000, 99, 50, 49, 0, 0.35, 50},        // very tall: a sliver, x from the rounded gap
  };
  for (const auto& c : cases) {
    const Placement p = ResizeGeometry::letterbox(c.w, c.h, c.W, c.H);
    EXPECT_DOUBLE_EQ(p.x, c.x) << c.w << "x" << c.h << " in " << c.W << "x" << c.H;
    EXPECT_DOUBLE_EQ(p.y, c.y) << c.w << "x" << c.h;
    EXPECT_NEAR(p.width, c.dw, 1e-9) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(p.height, c.dh) << c.w << "x" << c.h;
  }
}

TEST(ResizeGeometryTest, BatchModesGiveTheBoxAndWhetherBandsMayBeFilled) {
  auto mode = [](int m, QString a, QString b = {}) {
    BatchSizeMode s;
    s.mode = m;
    if (m == 1) s.longSide = a;
    if (m == 2) { s.width = a; s.height = b; }
    if (m == 3) s.factor = a;
    if (m == 4) { s.widthFactor = a; s.heightFactor = b; }
    return s;
  };
  struct Case { BatchSizeMode mode; int w, h, W, H; bool letterbox; } cases[] = {
      {mode(1, "800"), 1000, 750, 800, 600, false},
      {mode(1, "800"), 750, 1000, 600, 800, false},
      {mode(1, "800"), 640, 640, 800, 800, false},
      {mode(1, "800.9"), 1001, 667, 800, 533, false},   // floor of the number, floor of the side
      {mode(1, "800"), 1000, 667, 800, 533, false},     // the short side 533.6 is floored, not rounded
      {mode(1, "800"), 667, 1000, 533, 800, false},
      {mode(1, "300"), 999, 1, 300, 1, false},          // 0.3 pixels high: one pixel, not none
      {mode(1, "300"), 1, 999, 1, 300, false},
      {mode(2, "640", "480"), 3000, 1000, 640, 480, true},
      {mode(3, "0.5"), 1001, 667, 500, 334, false},     // 500.5 and 333.5 go to the even neighbour
      {mode(3, "2"), 3, 5, 6, 10, false},
      {mode(4, "2", "1"), 300, 200, 600, 200, true},
      {mode(4, " 0.25 ", "0.5"), 1002, 3, 250, 2, true},
  };
  for (const auto& c : cases) {
    const auto plan = ResizeGeometry::batchBox(c.mode, c.w, c.h);
    ASSERT_TRUE(plan.has_value()) << c.mode.mode << " " << c.w << "x" << c.h;
    EXPECT_EQ(plan->width, c.W) << c.mode.mode << " " << c.w << "x" << c.h;
    EXPECT_EQ(plan->height, c.H) << c.mode.mode << " " << c.w << "x" << c.h;
    EXPECT_EQ(plan->letterboxAllowed, c.letterbox) << c.mode.mode;
  }
}

TEST(ResizeGeometryTest, UnusableBatchNumbersGiveNoBox) {
  BatchSizeMode abc;
  abc.mode = 2;
  abc.width = "abc";
  abc.height = "10";
  BatchSizeMode zero;
  zero.mode = 3;
  zero.factor = "0.0001";
  BatchSizeMode huge;
  huge.mode = 3;
  huge.factor = "1000";
  BatchSizeMode empty;
  empty.mode = 1;
  BatchSizeMode noSide;  // a long side of 0 is still no box, for any picture
  noSide.mode = 1;
  noSide.longSide = "0.5";
  for (const auto& m : {abc, zero, huge, empty, noSide}) EXPECT_FALSE(ResizeGeometry::batchBox(m, 1000, 800).has_value());
}

TEST(ResizeGeometryTest, FloorOfSizesIgnoresBinaryFractionNoise) {
  EXPECT_EQ(ResizeGeometry::floorSize(29.0 / 100 * 100), 29);  // 28.999999999999996
  EXPECT_EQ(ResizeGeometry::floorSize(1.15 * 1000), 1150);
  EXPECT_EQ(ResizeGeometry::floorSize(1500.5), 1500);
  EXPECT_EQ(ResizeGeometry::floorSize(799.9), 799);
  EXPECT_EQ(ResizeGeometry::roundHalfEven(2.5), 2);
  EXPECT_EQ(ResizeGeometry::roundHalfEven(3.5), 4);
}
