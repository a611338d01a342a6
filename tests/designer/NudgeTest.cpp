// Nudging the selected blocks a millimetre at a time in place or size, never off the paper nor below zero.
#include <gtest/gtest.h>

#include "Nudge.h"

namespace {

const QRectF kPaper(0, 0, 210, 297);
// Blocks are numbered from 1. The second block sits 0.4 mm from the left edge and is 0.6 × 0.5 mm,
// so a one-millimetre step can run past zero.
const mh::BlockRects kRects = {QRectF(10, 20, 30, 8), QRectF(0.4, 50, 0.6, 0.5), QRectF(100, 100, 10, 10)};

TEST(NudgeBlocks, OneMillimetrePerCommandOnTheSelectedBlocks) {
  struct Case {
    mh::NudgeCommand command;
    QRectF expected;  // block 1
  };
  const Case cases[] = {
      {mh::NudgeCommand::Left, {9, 20, 30, 8}},      {mh::NudgeCommand::Up, {10, 19, 30, 8}},
      {mh::NudgeCommand::Down, {10, 21, 30, 8}},     {mh::NudgeCommand::Right, {11, 20, 30, 8}},
      {mh::NudgeCommand::Wider, {10, 20, 31, 8}},    {mh::NudgeCommand::Higher, {10, 20, 30, 9}},
      {mh::NudgeCommand::Narrower, {10, 20, 29, 8}}, {mh::NudgeCommand::Lower, {10, 20, 30, 7}},
      {mh::NudgeCommand::None, {10, 20, 30, 8}},
  };
  for (const Case& c : cases) {
    // Selecting blocks 1 and 3 changes out[0] and out[2] only.
    const mh::BlockRects out = mh::NudgeBlocks(c.command, kRects, {1, 3}, kPaper);
    EXPECT_EQ(out[0], c.expected) << int(c.command);
    EXPECT_EQ(out[1], kRects[1]) << "unselected block, command " << int(c.command);
    // The third block's size changes by the same amount as the first block's size for every
    // command.
    EXPECT_EQ(out[2].size() - kRects[2].size(), c.expected.size() - kRects[0].size());
  }
  // Wider then narrower gives the width back.
  const auto back = mh::NudgeBlocks(mh::NudgeCommand::Narrower,
                                    mh::NudgeBlocks(mh::NudgeCommand::Wider, kRects, {1}, kPaper), {1}, kPaper);
  // Wider followed by Narrower on block 1 gives back all three rectangles exactly.
  EXPECT_EQ(back, kRects);
}

TEST(NudgeBlocks, NeverANegativeSizeNorACornerOffThePaper) {
  // A width of 0.6 − 1 stops at 0, and so does a height of 0.5 − 1. A left edge of 0.4 − 1 stops
  // at the paper's edge.
  EXPECT_EQ(mh::NudgeBlocks(mh::NudgeCommand::Narrower, kRects, {2}, kPaper)[1], QRectF(0.4, 50, 0, 0.5));
  EXPECT_EQ(mh::NudgeBlocks(mh::NudgeCommand::Lower, kRects, {2}, kPaper)[1], QRectF(0.4, 50, 0.6, 0));
  EXPECT_EQ(mh::NudgeBlocks(mh::NudgeCommand::Left, kRects, {2}, kPaper)[1], QRectF(0, 50, 0.6, 0.5));
  const mh::BlockRects atCorner = {QRectF(210, 297, 5, 5)};
  // A corner already on the paper's far corner does not move right or down. The block may still
  // reach beyond the paper.
  EXPECT_EQ(mh::NudgeBlocks(mh::NudgeCommand::Right, atCorner, {1}, kPaper)[0], atCorner[0]);
  EXPECT_EQ(mh::NudgeBlocks(mh::NudgeCommand::Down, atCorner, {1}, kPaper)[0], atCorner[0]);
  // Numbers that name no block, and one named twice.
  EXPECT_EQ(mh::NudgeBlocks(mh::NudgeCommand::Right, kRects, {0, 4, -2}, kPaper), kRects);
  // Block 3 named twice moves once: 100 + 1 = 101.
  EXPECT_EQ(mh::NudgeBlocks(mh::NudgeCommand::Right, kRects, {3, 3}, kPaper)[2].left(), 101);
}

}  // namespace
