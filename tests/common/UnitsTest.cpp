// Millimetres, twips, points and pixels: conversions at each resolution, across and down; rounding half to even.
#include <gtest/gtest.h>

#include "Units.h"

using mh::Distance;
using mh::Resolution;

// Only exact halves go to the even neighbour: 2.5 gives 2 and -2.5 gives -2, while 2.49, 2.51 and
// -0.51 round to the nearest whole number, 2, 3 and -1.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double in;
    int out;
  } cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4},   {-0.5, 0}, {-1.5, -2},
               {-2.5, -2}, {2.49, 2}, {2.51, 3},  {793.70, 794}, {-0.51, -1}, {7.0, 7}};
  for (const auto& c : cases) EXPECT_EQ(mh::roundHalfEven(c.in), c.out) << c.in;
}

TEST(Distance, MillimetresToCanvasPixels) {
  const Resolution at96 = Resolution::uniform(96);
  const Resolution at120 = Resolution::uniform(120);
  // At 96 dpi one pixel is 1440 / 96 = 15 twips; at 120 dpi it is 1440 / 120 = 12.
  EXPECT_FLOAT_EQ(at96.twipsPerPixelX(), 15.0f);
  EXPECT_FLOAT_EQ(at120.twipsPerPixelY(), 12.0f);

  const struct {
    double mm;
    Resolution res;
    float pixels;
    int whole;
  } cases[] = {
      {1.0, at96, 3.7795f, 4},     {210.0, at96, 793.70f, 794}, {25.4, at96, 96.0f, 96},
      {297.0, at96, 1122.52f, 1123}, {1.0, at120, 4.7244f, 5},    {0.0, at96, 0.0f, 0},
  };
  // Each case is checked both across and down, since at a uniform resolution the two must agree;
  // 210 mm is 210 / 25.4 × 96 ≈ 793.70 px, whole 794.
  for (const auto& c : cases) {
    const Distance d = Distance::fromMm(c.mm);
    EXPECT_NEAR(d.pixelsX(c.res), c.pixels, 0.005f) << c.mm;
    EXPECT_NEAR(d.pixelsY(c.res), c.pixels, 0.005f) << c.mm;
    EXPECT_EQ(d.wholePixelsX(c.res), c.whole) << c.mm;
    EXPECT_EQ(d.wholePixelsY(c.res), c.whole) << c.mm;
  }
}

TEST(Distance, AcrossAndDownUseTheirOwnResolution) {
  const Resolution uneven{96, 120};
  const Distance d = Distance::fromMm(10);
  EXPECT_NEAR(d.pixelsX(uneven), 37.795f, 0.001f);
  EXPECT_NEAR(d.pixelsY(uneven), 47.244f, 0.001f);
  EXPECT_EQ(d.wholePixelsX(uneven), 38);
  EXPECT_EQ(d.wholePixelsY(uneven), 47);
  // Converting the down pixels back with the same resolution gives 10 mm again; 793.70 px across
  // at 96 dpi gives back 210 mm.
  EXPECT_NEAR(Distance::fromPixelsY(d.pixelsY(uneven), uneven).mm(), 10.0, 1e-4);
  EXPECT_NEAR(Distance::fromPixelsX(793.70, Resolution::uniform(96)).mm(), 210.0, 1e-3);
}

TEST(Distance, TwipsPointsAndOrder) {
  // 10 mm is 10 / 25.4 inches, so 566.929 twips at 1440 per inch and 28.3465 points at 72 per
  // inch.
  EXPECT_NEAR(Distance::fromMm(10).twips(), 566.929, 1e-3);
  EXPECT_NEAR(Distance::fromMm(10).points(), 28.3465, 1e-4);
  EXPECT_LT(Distance::fromMm(1), Distance::fromMm(2));
  EXPECT_EQ((Distance::fromMm(1.5) + Distance::fromMm(2.5)).mm(), 4.0);
}

TEST(WindowLayout, TwipsAndPixels) {
  const Resolution at96 = Resolution::uniform(96);
  EXPECT_EQ(mh::twipsToPixelsX(15030, at96), 1002);
  EXPECT_EQ(mh::twipsToPixelsY(135, at96), 9);
  EXPECT_EQ(mh::twipsToPixelsX(22.5, at96), 2);  // 1.5 px: to the even neighbour
  EXPECT_EQ(mh::twipsToPixelsX(37.5, at96), 2);  // 2.5 px
  EXPECT_DOUBLE_EQ(mh::pixelsToTwipsY(9, at96), 135.0);
  // 135 twips at 12 twips per pixel is 11.25 px, which rounds down to 11.
  EXPECT_EQ(mh::twipsToPixelsX(135, Resolution::uniform(120)), 11);  // 11.25
}

TEST(Resolution, ScreenIsUsable) {
  const Resolution screen = Resolution::screen();
  EXPECT_GT(screen.dpiX, 0);
  EXPECT_GT(screen.dpiY, 0);
}
