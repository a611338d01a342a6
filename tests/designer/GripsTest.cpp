#include <gtest/gtest.h>

#include <QWidget>

#include "Grips.h"
#include "platform/PictureBox.h"

TEST(LayoutGrips, AroundABlock) {
  const mh::GripLayout layout = mh::LayoutGrips(QRect(100, 50, 201, 20), QSize(5, 5));
  const QPoint expected[] = {{95, 45}, {198, 45}, {301, 45}, {95, 70}, {198, 70}, {301, 70}};
  for (int i = 0; i < mh::kGripCount; ++i) EXPECT_EQ(layout.grips[i], expected[i]) << "grip " << i;
  EXPECT_EQ(layout.topRulerMark, QLine(116, 0, 116, 7));
  EXPECT_EQ(layout.leftRulerMark, QLine(0, 62, 7, 62));
}

TEST(LayoutGrips, HalvesRoundToEven) {
  // left1 = 95 + 2.5 + 100 = 197.5 -> 198; with W = 202: 198.5 -> 198.
  EXPECT_EQ(mh::LayoutGrips(QRect(100, 50, 200, 20), QSize(5, 5)).grips[1].x(), 198);
  EXPECT_EQ(mh::LayoutGrips(QRect(100, 50, 202, 20), QSize(5, 5)).grips[1].x(), 198);
  // A block at the canvas's corner puts grip 0 outside it.
  const auto corner = mh::LayoutGrips(QRect(0, 0, 10, 10), QSize(5, 5));
  EXPECT_EQ(corner.grips[0], QPoint(-5, -5));
  EXPECT_EQ(corner.grips[5], QPoint(10, 10));
}

TEST(GripSet, ShowGripsPlacesGripsAndMarks) {
  QWidget frame;
  frame.resize(800, 600);
  QWidget canvas(&frame);
  canvas.setGeometry(16, 12, 700, 500);
  mh::GripSet::Block block{QRect(100, 50, 201, 20), 3};
  mh::GripSet grips(&canvas, &frame, [&block] { return block; });

  for (int i = 0; i < mh::kGripCount; ++i) {
    auto* grip = canvas.findChild<mh::PictureBox*>(QStringLiteral("grip%1").arg(i));
    ASSERT_EQ(grip, grips.grip(i));
    EXPECT_TRUE(grip->isHidden());
  }
  EXPECT_TRUE(grips.topRulerMark()->isHidden());
  EXPECT_EQ(grips.grip(0)->backColor(), QColor(224, 224, 224));
  EXPECT_EQ(grips.grip(2)->backColor(), QColor(255, 255, 255));
  EXPECT_EQ(grips.grip(0)->cursor().shape(), Qt::SizeAllCursor);
  EXPECT_EQ(grips.grip(5)->cursor().shape(), Qt::SizeFDiagCursor);

  // Hidden grips are still placed, and the marks show either way.
  grips.showGrips(false);
  const QSize inner = grips.grip(0)->innerSize();
  const auto layout = mh::LayoutGrips(block.rect, inner);
  for (int i = 0; i < mh::kGripCount; ++i) {
    EXPECT_TRUE(grips.grip(i)->isHidden());
    EXPECT_EQ(grips.grip(i)->pos(), layout.grips[i]);
  }
  EXPECT_FALSE(grips.topRulerMark()->isHidden());
  EXPECT_FALSE(grips.leftRulerMark()->isHidden());
  EXPECT_EQ(grips.topRulerMark()->geometry().topLeft(), QPoint(116, 0));
  EXPECT_EQ(grips.leftRulerMark()->geometry().topLeft(), QPoint(0, 62));
  EXPECT_EQ(frame.findChild<QWidget*>("topRulerMark"), grips.topRulerMark());

  block.rect = QRect(10, 20, 30, 40);
  grips.showGrips(true);
  for (int i = 0; i < mh::kGripCount; ++i) EXPECT_FALSE(grips.grip(i)->isHidden());
  EXPECT_EQ(grips.grip(0)->pos(), QPoint(10 - inner.width(), 20 - inner.height()));
  EXPECT_EQ(grips.topRulerMark()->geometry().left(), 26);
  // The block number is written in red into grip 0.
  const QImage number = grips.grip(0)->image();
  bool red = false;
  for (int y = 0; y < number.height(); ++y)
    for (int x = 0; x < number.width(); ++x) red = red || number.pixelColor(x, y).red() > number.pixelColor(x, y).green() + 60;
  EXPECT_TRUE(red);
}
