// The picture tool's size boxes: pixels, percentages and scroll bars following each other, lock on or off.
#include <gtest/gtest.h>

#include "SizeBoxModel.h"
#include "TestPictures.h"

using namespace mh::snapscale;
using Side = SizeBoxModel::Side;

namespace {
SizeBoxModel opened(int w, int h) {
  SizeBoxModel m;
  m.fillForPicture(w, h);
  return m;
}
}  // namespace

TEST(SizeBoxModelTest, StartAndOpeningAPicture) {
  SizeBoxModel m;
  EXPECT_EQ(m.pixels(Side::Width), "0");
  EXPECT_EQ(m.percent(Side::Height), "50");
  EXPECT_EQ(m.scroll(Side::Width), 50);
  m.fillForPicture(1001, 667);
  EXPECT_EQ(m.pixels(Side::Width), "500");
  EXPECT_EQ(m.pixels(Side::Height), "333");
}

TEST(SizeBoxModelTest, ScrollBarsAndTypedPixelsFollowEachOther) {
  // Five clicks on the width bar's upper arrow from 50 %, lock on.
  SizeBoxModel m = opened(4000, 3000);
  for (int i = 0; i < 5; ++i) m.moveScroll(Side::Width, m.scroll(Side::Width) - 5);
  EXPECT_EQ(m.percent(Side::Width), "75");
  EXPECT_EQ(m.pixels(Side::Width), "3000");
  EXPECT_EQ(m.percent(Side::Height), "75");
  EXPECT_EQ(m.pixels(Side::Height), "2250");

  // Typing a width keeps the proportions; the height's bar stays where it was.
  m = opened(4000, 3000);
  m.typePixels(Side::Width, "1000");
  EXPECT_EQ(m.pixels(Side::Height), "750");
  EXPECT_EQ(m.percent(Side::Width), "25");
  EXPECT_EQ(m.percent(Side::Height), "25");
  EXPECT_EQ(m.scroll(Side::Height), 50);

  // Lock off: the height stays as it was.
  m = opened(4000, 3000);
  m.setLocked(false);
  m.typePixels(Side::Width, "1000");
  EXPECT_EQ(m.pixels(Side::Height), "1500");
  EXPECT_EQ(m.percent(Side::Height), "50");

  // At or above the source: bar at 0, "100", the pixels not capped to the source.
  m = opened(4000, 3000);
  m.typePixels(Side::Width, "5000");
  EXPECT_EQ(m.scroll(Side::Width), 0);
  EXPECT_EQ(m.percent(Side::Width), "100");
  EXPECT_EQ(m.pixels(Side::Width), "5000");

  // The boxes' own limit, and text that is no number or typed before any
  // picture, which changes nothing else.
  m = opened(4000, 3000);
  m.typePixels(Side::Width, "20000");
  EXPECT_EQ(m.pixels(Side::Width), "16000");
  SizeBoxModel fresh;
  fresh.typePixels(Side::Width, "abc");
  EXPECT_EQ(fresh.pixels(Side::Width), "abc");
  EXPECT_EQ(fresh.percent(Side::Width), "50");
}

// A side that scales below one pixel keeps one: opening a 999 x 1 line, a
// typed width with the lock on, and a bar moved to 30 %.
TEST(SizeBoxModelTest, AScaledSideNeverFallsBelowOnePixel) {
  SizeBoxModel m = opened(999, 1);
  EXPECT_EQ(m.pixels(Side::Width), "499");
  EXPECT_EQ(m.pixels(Side::Height), "1");
  m.typePixels(Side::Width, "300");
  EXPECT_EQ(m.pixels(Side::Height), "1");
  m = opened(999, 1);
  m.moveScroll(Side::Width, 70);
  EXPECT_EQ(m.pixels(Side::Width), "299");
  EXPECT_EQ(m.percent(Side::Height), "30");
  EXPECT_EQ(m.pixels(Side::Height), "1");
  m.moveScroll(Side::Height, 100);  // 0 % is no picture, as before
  EXPECT_EQ(m.pixels(Side::Height), "0");
}
