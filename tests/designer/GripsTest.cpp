// The grips round the current block and the ruler marks: where they stand, their looks, shown or hidden.
#include <gtest/gtest.h>

#include <QWidget>

#include "Grips.h"
#include "platform/PictureBox.h"

// Grips sit outside the block, one grip size away. The left ones are at 100 − 5 = 95 and the right
// ones at 100 + 201 = 301; the top row is at y 45 and the bottom row at 50 + 20 = 70. The ruler
// marks sit at the block's x + 16 = 116 and y + 12 = 62, the rulers' own origins.
TEST(LayoutGrips, AroundABlock) {
  const mh::GripLayout layout = mh::LayoutGrips(QRect(100, 50, 201, 20), QSize(5, 5));
  const QPoint expected[] = {{95, 45}, {198, 45}, {301, 45}, {95, 70}, {198, 70}, {301, 70}};
  // The grips array is indexed in the order Move, Top, TopRight, BottomLeft, Bottom, BottomRight.
  for (int i = 0; i < mh::kGripCount; ++i) EXPECT_EQ(layout.grips[i], expected[i]) << "grip " << i;
  EXPECT_EQ(layout.topRulerMark, QLine(116, 0, 116, 7));
  EXPECT_EQ(layout.leftRulerMark, QLine(0, 62, 7, 62));
}

TEST(LayoutGrips, HalvesRoundToEven) {
  // left1 = 95 + 2.5 + 100 = 197.5 -> 198; with W = 202: 198.5 -> 198.
  EXPECT_EQ(mh::LayoutGrips(QRect(100, 50, 200, 20), QSize(5, 5)).grips[mh::Grip::Top].x(), 198);
  EXPECT_EQ(mh::LayoutGrips(QRect(100, 50, 202, 20), QSize(5, 5)).grips[mh::Grip::Top].x(), 198);
  // A block at the canvas's corner puts the move grip outside it.
  const auto corner = mh::LayoutGrips(QRect(0, 0, 10, 10), QSize(5, 5));
  // Negative positions are kept as they are, not clamped to the canvas.
  EXPECT_EQ(corner.grips[mh::Grip::Move], QPoint(-5, -5));
  EXPECT_EQ(corner.grips[mh::Grip::BottomRight], QPoint(10, 10));
}

namespace {

// The grips' block: whatever block the test holds now.
class BlockAt : public mh::GripBlockSource {
 public:
  // It holds a reference, so when the test changes the block, the next currentGripBlock call sees
  // the change. The block must outlive this object.
  explicit BlockAt(const mh::GripBlock& block) : block_(block) {}
  mh::GripBlock currentGripBlock() const override { return block_; }

 private:
  const mh::GripBlock& block_;
};

}  // namespace

TEST(GripSet, ShowGripsPlacesGripsAndMarks) {
  QWidget frame;
  frame.resize(800, 600);
  QWidget canvas(&frame);
  canvas.setGeometry(16, 12, 700, 500);
  mh::GripSet::Block block{QRect(100, 50, 201, 20), 3};
  // GripSet owns the source but reads the test's block through it on each call.
  mh::GripSet grips(&canvas, &frame, std::make_unique<BlockAt>(block));

  for (const mh::Grip g : mh::kGrips) {
    // Each grip is a PictureBox child of the canvas, named "grip" plus its index.
    auto* grip = canvas.findChild<mh::PictureBox*>(QStringLiteral("grip%1").arg(mh::GripIndex(g)));
    ASSERT_EQ(grip, grips.grip(g));
    EXPECT_TRUE(grip->isHidden());
  }
  EXPECT_TRUE(grips.topRulerMark()->isHidden());
  // The move grip is grey and the other grips are white. The cursor shape tells the move grip from
  // the resize grips.
  EXPECT_EQ(grips.grip(mh::Grip::Move)->backColor(), QColor(224, 224, 224));
  EXPECT_EQ(grips.grip(mh::Grip::TopRight)->backColor(), QColor(255, 255, 255));
  EXPECT_EQ(grips.grip(mh::Grip::Move)->cursor().shape(), Qt::SizeAllCursor);
  EXPECT_EQ(grips.grip(mh::Grip::BottomRight)->cursor().shape(), Qt::SizeFDiagCursor);

  // Hidden grips are still placed, and the marks show either way.
  grips.showGrips(false);
  // The expected places are recomputed from the grip's inner size, not from a fixed 5 × 5.
  const QSize inner = grips.grip(mh::Grip::Move)->innerSize();
  const auto layout = mh::LayoutGrips(block.rect, inner);
  for (const mh::Grip g : mh::kGrips) {
    EXPECT_TRUE(grips.grip(g)->isHidden());
    EXPECT_EQ(grips.grip(g)->pos(), layout.grips[g]);
  }
  EXPECT_FALSE(grips.topRulerMark()->isHidden());
  EXPECT_FALSE(grips.leftRulerMark()->isHidden());
  EXPECT_EQ(grips.topRulerMark()->geometry().topLeft(), QPoint(116, 0));
  EXPECT_EQ(grips.leftRulerMark()->geometry().topLeft(), QPoint(0, 62));
  // The ruler marks are children of the frame, not of the canvas.
  EXPECT_EQ(frame.findChild<QWidget*>("topRulerMark"), grips.topRulerMark());

  // showGrips reads this new rectangle through BlockAt, so the test needs no other call.
  block.rect = QRect(10, 20, 30, 40);
  grips.showGrips(true);
  for (const mh::Grip g : mh::kGrips) EXPECT_FALSE(grips.grip(g)->isHidden());
  EXPECT_EQ(grips.grip(mh::Grip::Move)->pos(), QPoint(10 - inner.width(), 20 - inner.height()));
  // The top mark moves to 10 + 16 = 26.
  EXPECT_EQ(grips.topRulerMark()->geometry().left(), 26);
  // The block number is written in red into the move grip.
  const QImage number = grips.grip(mh::Grip::Move)->image();
  bool red = false;
  // A pixel counts as red when its red part beats its green by more than 60. Finding any one such
  // pixel passes.
  for (int y = 0; y < number.height(); ++y)
    for (int x = 0; x < number.width(); ++x) red = red || number.pixelColor(x, y).red() > number.pixelColor(x, y).green() + 60;
  EXPECT_TRUE(red);
}
