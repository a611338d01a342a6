/*
 * Checks that PaintBlockText puts a glyph at the block's millimetre corner at both 96 and 300 dpi.
 * It also checks that BlockTextLines splits on CRLF and LF breaks and wraps a long line without
 * losing characters.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "designer/model/BlockTextPainter.h"

using namespace mh;

namespace {

// The first row and column that hold a dark pixel.
QPoint firstInk(const QImage& image) {
  // top stays -1 until the first dark row is found. left starts past the last column so that qMin
  // keeps the smallest column. An all-white image answers (width, -1).
  int top = -1, left = image.width();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        if (top < 0) top = y;
        left = qMin(left, x);
      }
  return QPoint(left, top);
}

TEST(BlockTextPainterTest, TextStartsAtTheBlocksMillimetrePositionAtAnyResolution) {
  TemplateBlock block;
  block.setRectMm(QRectF(30, 40, 60, 10));
  block.fontPoints = 14;
  for (double dpi : {96.0, 300.0}) {
    const Resolution res = Resolution::uniform(dpi);
    // The image is 100 by 60 mm. At 96 dpi that is 377 by 226 pixels.
    QImage image(int(100 * dpi / 25.4), int(60 * dpi / 25.4), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintBlockText(painter, block, QStringLiteral("█"), res);
    painter.end();
    const QPoint ink = firstInk(image);
    // The glyph's cell starts at the block's top-left; the ink lies inside the
    // first line, within a couple of millimetres of the corner.
    EXPECT_GE(ink.x(), block.left.pixelsX(res) - 1) << dpi;
    EXPECT_GE(ink.y(), block.top.pixelsY(res) - 1) << dpi;
    EXPECT_LT((ink.x() - block.left.pixelsX(res)) * 25.4 / dpi, 2.0) << dpi;
    EXPECT_LT((ink.y() - block.top.pixelsY(res)) * 25.4 / dpi, 3.0) << dpi;
  }
}

TEST(BlockTextPainterTest, LinesComeFromBreaksAndWrappingWithoutAByteLimit) {
  TemplateBlock block;
  block.setRectMm(QRectF(0, 0, 200, 10));
  const Resolution res = Resolution::uniform(96);
  EXPECT_EQ(BlockTextLines(block, QStringLiteral("甲\r\n乙\n丙")), QStringList({"甲", "乙", "丙"}));
  const QString longLine(400, QChar(u'票'));
  const QStringList wrapped = BlockTextLines(block, longLine);
  EXPECT_GT(wrapped.size(), 1);
  // Joining the wrapped lines gives back the original, so wrapping neither drops nor adds a
  // character.
  EXPECT_EQ(wrapped.join(QString()), longLine);
}

}  // namespace
