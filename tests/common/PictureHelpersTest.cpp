// Where a picture is drawn in its box: kept at its size, shrunk to fit and centred, or stretched.
#include <gtest/gtest.h>

#include "PictureHelpers.h"

TEST(FitRectForImage, FitAndStretchRules) {
  const struct {
    QSize image, box;
    bool fit;
    QRect expected;
  } cases[] = {
      {{200, 100}, {200, 100}, true, {0, 0, 200, 100}},    // exactly the box: own size at (0, 0)
      {{198, 98}, {200, 100}, true, {1, 1, 198, 98}},      // 2 px smaller: centred at (1, 1)
      {{800, 400}, {400, 100}, true, {0, -50, 400, 200}},  // wide: box width, overflows down and up
      {{300, 600}, {200, 200}, true, {50, 0, 100, 200}},   // tall: box height, centred across
      {{300, 300}, {200, 100}, true, {50, 0, 100, 100}},   // square counts as high
      {{50, 50}, {100, 100}, true, {25, 25, 50, 50}},      // smaller keeps its size
      {{51, 51}, {100, 100}, true, {24, 24, 51, 51}},      // (100 - 51) / 2 = 24.5 -> 24
      {{50, 50}, {100, 100}, false, {0, 0, 100, 100}},     // without fit: stretched
      {{0, 50}, {100, 100}, true, QRect()},                // no area: nothing to draw
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mh::fitRectForImage(c.image, c.box, c.fit), c.expected)
        << c.image.width() << "x" << c.image.height() << " in " << c.box.width() << "x" << c.box.height();
  }
}

TEST(FitRectForAspect, FillsTheWidthOrTheHeight) {
  const struct {
    QSize source, target;
    QRect expected;
  } cases[] = {
      {{100, 100}, {300, 200}, {50, 0, 200, 200}},  // a square source fills the height
      {{200, 100}, {300, 200}, {0, 25, 300, 150}},  // wider than high fills the width
      {{10, 40}, {300, 200}, {125, 0, 50, 200}},   // smaller sources are enlarged too
      {{100, 0}, {300, 200}, QRect()},              // no height: nothing
  };
  for (const auto& c : cases) EXPECT_EQ(mh::fitRectForAspect(c.source, c.target), c.expected);
}
