// The layout tools' alignment: lining blocks up on the first selected block, spreading them by whole pixels, equal
// sizes from a reference block, and the dialog controller that picks that block.
#include <gtest/gtest.h>

#include "AlignReferenceController.h"
#include "AlignTools.h"
#include "PixelRects.h"
#include "billmodel/BillTemplate.h"
#include "common/Units.h"

namespace {

const mh::Resolution kScreen = mh::Resolution::uniform(96);
const QRectF kPaper(0, 0, 210, 297);

// A block given in canvas pixels, stored in millimetres.
QRectF Px(double x, double y, double w, double h) { return MmRectOfPixels(x, y, w, h, kScreen); }
double LeftPx(const QRectF& r) { return mh::Distance::fromMm(r.left()).pixelsX(kScreen); }
double TopPx(const QRectF& r) { return mh::Distance::fromMm(r.top()).pixelsY(kScreen); }
double CentreXPx(const QRectF& r) { return LeftPx(r) + mh::Distance::fromMm(r.width()).pixelsX(kScreen) / 2; }

// Ten blocks numbered 1..10, all 20 x 10 pixels at (0, 0) unless set.
mh::BlockRects TenBlocks() { return mh::BlockRects(10, Px(400, 400, 20, 10)); }

TEST(AlignBlocks, SpreadKeepsTheOuterBlocksAndMovesTheOthersByWholePixels) {
  mh::BlockRects rects = TenBlocks();
  rects[4 - 1] = Px(290, 0, 20, 10);  // centre 300
  rects[7 - 1] = Px(90, 50, 20, 10);  // centre 100
  rects[9 - 1] = Px(230, 90, 20, 10);  // centre 240
  const auto out = mh::AlignBlocks(mh::AlignCommand::SpreadAcross, rects, {4, 7, 9}, 0, kScreen, kPaper);
  EXPECT_FALSE(out.tooFewToSpread);
  EXPECT_EQ(out.rects[4 - 1], rects[4 - 1]);
  EXPECT_EQ(out.rects[7 - 1], rects[7 - 1]);
  EXPECT_NEAR(CentreXPx(out.rects[9 - 1]), 200, 1e-3);
  EXPECT_EQ(out.rects[9 - 1].top(), rects[9 - 1].top());
  for (int i : {1, 2, 3, 5, 6, 8, 10}) EXPECT_EQ(out.rects[i - 1], rects[i - 1]) << "block " << i;
}

TEST(AlignBlocks, SpacingHalvesRoundToEven) {
  // Centres down 100, 155 and 211: spacing round(55.5) = 56, the middle one goes to 156.
  mh::BlockRects rects = {Px(0, 95, 20, 10), Px(0, 150, 20, 10), Px(0, 206, 20, 10)};
  const auto out = mh::AlignBlocks(mh::AlignCommand::SpreadDown, rects, {1, 2, 3}, 0, kScreen, kPaper);
  EXPECT_NEAR(TopPx(out.rects[1]) + 5, 156, 1e-3);
  EXPECT_EQ(out.rects[2], rects[2]);
}

TEST(AlignBlocks, SpreadOverFewerThanThreeBlocksMovesNothing) {
  const mh::BlockRects rects = {Px(0, 0, 20, 10), Px(100, 0, 20, 10), Px(300, 0, 20, 10)};
  for (const QVector<int>& selected : {QVector<int>{1, 3}, QVector<int>{2}, QVector<int>{}}) {
    const auto out = mh::AlignBlocks(mh::AlignCommand::SpreadAcross, rects, selected, 0, kScreen, kPaper);
    EXPECT_TRUE(out.tooFewToSpread);
    EXPECT_EQ(out.rects, rects);
  }
  EXPECT_EQ(mh::SpreadRefusalText(), QStringLiteral("均匀分布起码应选择3个欲打印的块"));
}

TEST(AlignBlocks, LinesComeFromTheLowestNumberedSelectedBlock) {
  mh::BlockRects rects = TenBlocks();
  rects[2 - 1] = Px(110, 40, 20, 10);
  rects[5 - 1] = Px(60, 10, 30, 16);
  rects[8 - 1] = Px(100, 25, 41, 7);
  const QVector<int> selected = {8, 5, 2};  // any order

  struct LineCase {
    mh::AlignCommand command;
    double (*edge)(const QRectF&);
    double expected;
  };
  const LineCase cases[] = {
      {mh::AlignCommand::Top, [](const QRectF& r) { return TopPx(r); }, 40},
      {mh::AlignCommand::Middle,
       [](const QRectF& r) { return TopPx(r) + mh::Distance::fromMm(r.height()).pixelsY(kScreen) / 2; }, 45},
      {mh::AlignCommand::Bottom,
       [](const QRectF& r) { return TopPx(r) + mh::Distance::fromMm(r.height()).pixelsY(kScreen); }, 50},
      {mh::AlignCommand::Left, [](const QRectF& r) { return LeftPx(r); }, 110},
      {mh::AlignCommand::Centre, [](const QRectF& r) { return CentreXPx(r); }, 120},
      {mh::AlignCommand::Right,
       [](const QRectF& r) { return LeftPx(r) + mh::Distance::fromMm(r.width()).pixelsX(kScreen); }, 130},
  };
  for (const LineCase& c : cases) {
    const auto out = mh::AlignBlocks(c.command, rects, selected, 0, kScreen, kPaper);
    for (int n : selected) {
      EXPECT_NEAR(c.edge(out.rects[n - 1]), c.expected, 1e-3) << "command " << int(c.command) << " block " << n;
      EXPECT_EQ(out.rects[n - 1].size(), rects[n - 1].size());
    }
    EXPECT_EQ(out.rects[1 - 1], rects[1 - 1]) << "unselected block";
  }
}

// The line is the first selected block's edge or centre rounded to a whole
// pixel (96 px = 25.4 mm), and every selected block is set on it, the first
// included. Expected millimetres worked out by hand.
TEST(AlignBlocks, EveryBlockTheFirstIncludedIsSetOnTheLineRoundedToAWholePixel) {
  // Block 1 at 12 mm, 20 mm wide: a position no whole pixel holds at 96 dpi.
  // Block 2 is wider than block 1's right edge is far from the paper's edge.
  const mh::BlockRects rects = {QRectF(12, 30, 20, 8), QRectF(100, 40, 50, 6), QRectF(150, 9.5, 10, 3)};
  struct LineCase {
    mh::AlignCommand command;
    // The line: the first block's edge or centre in pixels, then rounded.
    // Every block's new left (across) or top (down), blocks 1 to 3.
    double moved[3];
  };
  const LineCase cases[] = {
      // top 30 mm = 113.386 px -> 113 px = 29.897917 mm
      {mh::AlignCommand::Top, {29.8979167, 29.8979167, 29.8979167}},
      // middle 34 mm = 128.504 px -> 129 px = 34.13125 mm, less half of 8, 6, 3 mm
      {mh::AlignCommand::Middle, {30.13125, 31.13125, 32.63125}},
      // bottom 38 mm = 143.622 px -> 144 px = 38.1 mm, less 8, 6, 3 mm
      {mh::AlignCommand::Bottom, {30.1, 32.1, 35.1}},
      // left 12 mm = 45.354 px -> 45 px = 11.90625 mm
      {mh::AlignCommand::Left, {11.90625, 11.90625, 11.90625}},
      // centre 22 mm = 83.150 px -> 83 px = 21.960417 mm, less half of 20, 50, 10 mm
      {mh::AlignCommand::Centre, {11.9604167, -3.0395833, 16.9604167}},
      // right 32 mm = 120.945 px -> 121 px = 32.014583 mm, less 20, 50, 10 mm
      {mh::AlignCommand::Right, {12.0145833, -17.9854167, 22.0145833}},
  };
  for (const LineCase& c : cases) {
    const bool across = int(c.command) >= int(mh::AlignCommand::Left);
    const auto out = mh::AlignBlocks(c.command, rects, {3, 2, 1}, 0, kScreen, kPaper);
    for (int i = 0; i < 3; ++i) {
      const QRectF& before = rects[i];
      const QRectF& after = out.rects[i];
      EXPECT_NEAR(across ? after.left() : after.top(), c.moved[i], 1e-4) << "command " << int(c.command) << " block " << i + 1;
      EXPECT_EQ(across ? after.top() : after.left(), across ? before.top() : before.left());
      EXPECT_EQ(after.size(), before.size());
    }
  }
}

TEST(AlignBlocks, SpreadBlocksKeepTheirCornerOnThePaper) {
  // Centres across 0, 215 and 400 px: the wide middle block would go to a
  // centre of 200 px, its left at -10 px.
  const mh::BlockRects rects = {Px(-10, 0, 20, 10), Px(5, 40, 420, 10), Px(390, 80, 20, 10)};
  const auto out = mh::AlignBlocks(mh::AlignCommand::SpreadAcross, rects, {1, 2, 3}, 0, kScreen, kPaper);
  EXPECT_EQ(out.rects[1].left(), 0);
  EXPECT_EQ(out.rects[0], rects[0]);  // off the paper before, not moved: left there
}

TEST(AlignBlocks, EqualSizesFromTheReferenceBlock) {
  mh::BlockRects rects = TenBlocks();
  rects[9 - 1] = Px(0, 0, 77, 33);
  const auto widths = mh::AlignBlocks(mh::AlignCommand::SameWidth, rects, {3, 9, 10}, 9, kScreen, kPaper);
  EXPECT_EQ(widths.rects[3 - 1].width(), rects[9 - 1].width());
  EXPECT_EQ(widths.rects[10 - 1].width(), rects[9 - 1].width());
  EXPECT_EQ(widths.rects[3 - 1].height(), rects[3 - 1].height());
  EXPECT_EQ(widths.rects[9 - 1], rects[9 - 1]);
  EXPECT_EQ(widths.rects[1 - 1], rects[1 - 1]);

  const auto heights = mh::AlignBlocks(mh::AlignCommand::SameHeight, rects, {3, 9}, 9, kScreen, kPaper);
  EXPECT_EQ(heights.rects[3 - 1].height(), rects[9 - 1].height());

  // A number that names no block is never applied.
  for (int ref : {0, 11, -1}) {
    EXPECT_EQ(mh::AlignBlocks(mh::AlignCommand::SameWidth, rects, {3, 9}, ref, kScreen, kPaper).rects, rects);
  }
}

TEST(AlignReferenceController, ListsTheSelectionAndAnswersTheChosenBlock) {
  // Twelve blocks of 80 x 20.5 canvas pixels, the last 26.458334 x 7.
  const mh::Resolution res = mh::Resolution::screen();
  mh::BillTemplate bill;
  for (int n = 1; n <= 12; ++n) {
    mh::TemplateBlock b;
    b.setRectMm(n == 12 ? MmRectOfPixels(0, 0, 26.458334, 7, res) : MmRectOfPixels(0, 0, 80, 20.5, res));
    bill.addBlock(b);
  }
  mh::AlignReferenceController c(bill);
  c.setSelection({4, 7, 12});
  EXPECT_EQ(c.items(), QStringList({"第1块:4", "第2块:7", "第3块:12"}));
  EXPECT_EQ(c.chosenIndex(), 0);
  EXPECT_EQ(c.sizeText(), QStringLiteral("宽与高:80*20.5"));
  c.choose(2);
  EXPECT_EQ(c.sizeText(), QStringLiteral("宽与高:26.45833*7"));

  c.begin();
  c.confirm();
  EXPECT_EQ(c.answer(), 12);
  c.begin();
  c.cancel();
  EXPECT_EQ(c.answer(), 0) << "closed by its close box";

  // Blocks gone since the selection, or no selection at all: nothing chosen.
  mh::BillTemplate five;
  for (int n = 1; n <= 5; ++n) five.addBlock(mh::TemplateBlock{});
  mh::AlignReferenceController fewer(five);
  fewer.setSelection({7});
  fewer.confirm();
  EXPECT_EQ(fewer.answer(), 0);
  fewer.setSelection({});
  EXPECT_EQ(fewer.chosenIndex(), -1);
  fewer.confirm();
  EXPECT_EQ(fewer.answer(), 0);
}

}  // namespace
