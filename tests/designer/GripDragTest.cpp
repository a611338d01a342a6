// Dragging a block's grips: each grip's new rectangle in millimetres, shrinking through zero, kept on the paper.
#include <gtest/gtest.h>

#include "GripDrag.h"
#include "common/Units.h"

namespace {

// One row of the table: the label is printed when a check fails, the offset is in millimetres, and
// the expected rectangle is exact.
struct GripCase {
  const char* what;
  mh::Grip grip;
  QPointF offset;
  QRectF expected;
};

// Block (10, 20) 30 x 8 mm on a 200 x 100 mm paper.
const QRectF kStart(10, 20, 30, 8);
// Only the block's top-left corner is held on this paper. A move to (200, 100) is accepted even
// though the block then reaches past the paper's far edges.
const QRectF kPaper(0, 0, 200, 100);

// Each case is traced from kStart. For example, the top grip moved 20 down gives a top of 40 past
// the bottom at 28, so the height stops at 0 and the block is pushed down to y 40. A grip value of
// 6, outside the enum's members, returns the start rectangle unchanged.
TEST(DragGripRect, EachGripAndShrinkingThroughZero) {
  const GripCase cases[] = {
      {"move", mh::Grip::Move, {5, -3}, {15, 17, 30, 8}},
      {"move past the paper's top-left stops at its corner", mh::Grip::Move, {-50, -50}, {0, 0, 30, 8}},
      {"move past the far edges keeps the corner on the paper", mh::Grip::Move, {500, 500}, {200, 100, 30, 8}},
      {"top edge down", mh::Grip::Top, {7, 2}, {10, 22, 30, 6}},
      {"top edge past the bottom pushes the block down at height 0", mh::Grip::Top, {0, 20}, {10, 40, 30, 0}},
      {"top edge above the paper stops at its edge", mh::Grip::Top, {0, -30}, {10, 0, 30, 28}},
      {"top-right corner out", mh::Grip::TopRight, {5, -2}, {10, 18, 35, 10}},
      {"top-right corner past the bottom-left", mh::Grip::TopRight, {-40, 20}, {10, 28, 0, 0}},
      {"bottom-left corner out", mh::Grip::BottomLeft, {-4, 3}, {6, 20, 34, 11}},
      {"bottom-left corner past the top-right", mh::Grip::BottomLeft, {40, -20}, {40, 20, 0, 0}},
      {"left edge stops at the paper", mh::Grip::BottomLeft, {-20, 0}, {0, 20, 40, 8}},
      {"bottom edge down", mh::Grip::Bottom, {9, 3}, {10, 20, 30, 11}},
      {"bottom edge past the top", mh::Grip::Bottom, {0, -20}, {10, 20, 30, 0}},
      {"bottom-right corner out", mh::Grip::BottomRight, {5, 5}, {10, 20, 35, 13}},
      {"bottom-right corner past the top-left", mh::Grip::BottomRight, {-40, -20}, {10, 20, 0, 0}},
      {"no such grip", static_cast<mh::Grip>(6), {5, 5}, kStart},
  };
  for (const GripCase& c : cases) {
    const QRectF r = mh::DragGripRect(c.grip, kStart, c.offset, kPaper);
    EXPECT_EQ(r, c.expected) << c.what;
    // Whatever the grip or offset, the width and height never go below zero.
    EXPECT_GE(r.width(), 0) << c.what;
    EXPECT_GE(r.height(), 0) << c.what;
  }
}

// A null QRectF sets no far edge, so 10 + 500 gives 510. The left and top edges are still held at
// 0.
TEST(DragGripRect, PaperWithoutSizeLimitsOnlyTheLeftAndTopEdges) {
  EXPECT_EQ(mh::DragGripRect(mh::Grip::Move, kStart, {500, 500}, QRectF()), QRectF(510, 520, 30, 8));
  EXPECT_EQ(mh::DragGripRect(mh::Grip::Move, kStart, {-500, -500}, QRectF()), QRectF(0, 0, 30, 8));
}

// The conversion is pixels × 25.4 / dpi, with the sign kept. 100 px at 96 dpi is 26.458 mm, and
// 120 px at 120 dpi is exactly 25.4 mm.
TEST(DragGripRect, PixelOffsetsBecomeMillimetres) {
  const QPointF mm = mh::PixelOffsetToMm({100, -100}, mh::Resolution::uniform(96));
  EXPECT_NEAR(mm.x(), 26.45833, 1e-4);
  EXPECT_NEAR(mm.y(), -26.45833, 1e-4);
  EXPECT_NEAR(mh::PixelOffsetToMm({120, 0}, mh::Resolution::uniform(120)).x(), 25.4, 1e-4);
}

}  // namespace
