// Drawing a block's text: at its millimetre position, broken into the same lines at every resolution, and the
// remembered shapes drawing what the layout draws, to the pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "billmodel/BlockTextPainter.h"

using namespace mh;

namespace {

// The first row and column that hold a dark pixel.
QPoint firstInk(const QImage& image) {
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
  EXPECT_EQ(BlockTextLines(block, QStringLiteral("甲\r\n乙\n丙")), QStringList({"甲", "乙", "丙"}));
  const QString longLine(400, QChar(u'票'));
  const QStringList wrapped = BlockTextLines(block, longLine);
  EXPECT_GT(wrapped.size(), 1);
  EXPECT_EQ(wrapped.join(QString()), longLine);
}

// The ink of text drawn in block at dpi, in millimetres.
QRectF inkMm(const TemplateBlock& block, const QString& text, double dpi) {
  const Resolution res = Resolution::uniform(dpi);
  const double pxPerMm = dpi / 25.4;
  QImage image(int((block.left.mm() + block.width.mm() + 20) * pxPerMm), int((block.top.mm() + 40) * pxPerMm),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintBlockText(painter, block, text, res);
  painter.end();
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        left = qMin(left, x), right = qMax(right, x);
        top = qMin(top, y), bottom = qMax(bottom, y);
      }
  if (right < 0) return {};
  return QRectF(left / pxPerMm, top / pxPerMm, (right + 1 - left) / pxPerMm, (bottom + 1 - top) / pxPerMm);
}

// Every ideograph of WenQuanYi Zen Hei is one em wide: 3.5278 mm at 10 pt,
// 4.2333 mm at 12 pt. The widths sit just either side of a whole number of
// them, where rounding the font to a device's pixels used to move a break.
TEST(BlockTextPainterTest, LinesBreakAtTheBlocksWidthAlikeOnEveryDevice) {
  const QString ten = QStringLiteral("票据金额合计人民币元");
  const QString capitals = QStringLiteral("壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分整零壹贰叁肆伍陆柒捌玖拾");
  ASSERT_EQ(capitals.size(), 30);
  const QString zenHei = QStringLiteral("WenQuanYi Zen Hei"), dejaVu = QStringLiteral("DejaVu Sans");
  const QString latin = QStringLiteral("Paid 1234567.89 by transfer, invoice NO000123 of 2026-12-13");
  // lines empty: not worked out by hand, only compared across devices.
  const struct {
    QString text;
    double points, widthMm;
    QStringList lines;
    QString face = QStringLiteral("WenQuanYi Zen Hei");
    bool bold = false;
  } cases[] = {
      {ten, 10, 21.0, {"票据金额合", "计人民币元"}},  // 6 ems are 21.17 mm
      {ten, 10, 21.2, {"票据金额合计", "人民币元"}},
      {ten, 12, 21.0, {"票据金额", "合计人民", "币元"}},  // 5 ems are 21.17 mm
      {capitals, 10, 106.0, {capitals}},                  // 30 ems are 105.83 mm
      {capitals, 10, 105.8, {capitals.left(29), capitals.right(1)}},
      {QStringLiteral("合计\r\n人民币"), 10, 50, {"合计", "人民币"}},
      {latin, 10, 31, {}, dejaVu},
      {latin, 9, 47.5, {}, dejaVu, true},
      {QStringLiteral("北京墨衡 Trading 商贸 No.88 有限公司"), 10.5, 28, {}, zenHei, true},
  };
  for (const auto& c : cases) {
    TemplateBlock block;
    block.fontFace = c.face;
    block.bold = c.bold;
    block.fontPoints = c.points;
    block.setRectMm(QRectF(5, 5, c.widthMm, 10));
    const std::string what = c.text.left(4).toStdString() + " " + std::to_string(c.widthMm);
    if (!c.lines.isEmpty())
      EXPECT_EQ(BlockTextLines(block, c.text), c.lines) << what;
    else
      EXPECT_GE(BlockTextLines(block, c.text).size(), 2) << what;  // it does wrap
    // What is drawn has the same lines at every resolution: the ink's extent
    // agrees within two pixels of the coarsest device, where thin strokes
    // fall under half a pixel (a moved break changes it by a whole ideograph
    // across or a line down, 3.5 mm or more).
    const QRectF finest = inkMm(block, c.text, 600);
    for (double dpi : {96.0, 300.0}) {
      const QRectF ink = inkMm(block, c.text, dpi);
      EXPECT_NEAR(ink.width(), finest.width(), 0.5) << what << " at " << dpi;
      EXPECT_NEAR(ink.height(), finest.height(), 0.5) << what << " at " << dpi;
      EXPECT_NEAR(ink.left(), finest.left(), 0.5) << what << " at " << dpi;
      EXPECT_NEAR(ink.top(), finest.top(), 0.5) << what << " at " << dpi;
    }
  }
  // The amount's laid-out width is its 30 ems whatever the device.
  TemplateBlock amount;
  amount.fontFace = QStringLiteral("WenQuanYi Zen Hei");
  amount.fontPoints = 10;
  amount.setRectMm(QRectF(0, 0, 200, 10));
  EXPECT_NEAR(BlockTextExtentMm(amount, capitals).width(), 105.833, 0.01);
}

}  // namespace

namespace {

QImage drawnAt600(const std::function<void(QPainter&, const Resolution&)>& draw) {
  const Resolution res = Resolution::uniform(600);
  QImage image(int(120 * 600 / 25.4), int(40 * 600 / 25.4), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  draw(painter, res);
  return image;
}

// A renderer's painter sets a text it has seen before from the shapes it
// remembers; what it draws is what the text routine's layout draws, to the
// pixel, whatever the alignment, wrapping and mix of scripts.
TEST(BlockTextPainterTest, RememberedShapesDrawWhatTheLayoutDraws) {
  const struct {
    QString text;
    double widthMm;
    BlockAlignment align;
    QString face = QStringLiteral("WenQuanYi Zen Hei");
  } cases[] = {
      {QStringLiteral("北京墨衡商贸12345号客户"), 45, BlockAlignment::Left, QStringLiteral("宋体")},
      {QStringLiteral("北京墨衡商贸12345号客户"), 45, BlockAlignment::Right, QStringLiteral("宋体")},
      {QStringLiteral("票据金额合计人民币元"), 21.0, BlockAlignment::Centre},
      {QStringLiteral("131002.07"), 30, BlockAlignment::Right, QStringLiteral("DejaVu Sans")},
      {QStringLiteral("NO.0012/2026-A"), 0, BlockAlignment::Centre, QStringLiteral("DejaVu Sans")},
      {QStringLiteral("合计：1,234.56元（壹）"), 30, BlockAlignment::Right, QStringLiteral("宋体")},
      // Ideographs with letters: the layout's own.
      {QStringLiteral("INV-0012/2026（壹）"), 0, BlockAlignment::Centre},
      // Kerned where a line ends ("-t"), and a word wider than the block
      // (broken anywhere): the layout's own.
      {QStringLiteral("Paid-by-transfer-of-funds"), 20, BlockAlignment::Right, QStringLiteral("DejaVu Sans")},
      {QStringLiteral("Paid,1234.56,by-transfer"), 20, BlockAlignment::Left, QStringLiteral("DejaVu Sans")},
  };
  for (const auto& c : cases) {
    TemplateBlock block;
    block.fontFace = c.face;
    block.fontPoints = 10.5;
    block.align = c.align;
    block.setRectMm(QRectF(7.3, 5.1, c.widthMm, 8));
    const std::string what = c.text.toStdString();
    BlockTextPainter texts;
    const QImage first = drawnAt600([&](QPainter& p, const Resolution& res) { texts.paint(p, block, c.text, res); });
    const QImage again = drawnAt600([&](QPainter& p, const Resolution& res) { texts.paint(p, block, c.text, res); });
    const QImage layout = drawnAt600([&](QPainter& p, const Resolution& res) { PaintBlockText(p, block, c.text, res); });
    EXPECT_TRUE(first == layout) << what;
    EXPECT_TRUE(again == layout) << what;
  }
}

}  // namespace
