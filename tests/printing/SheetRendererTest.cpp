// The sheet renderer: every block's ink at its millimetre place on images and PDFs, signed offsets, texts set
// again from remembered shapes, photos under their blocks, and paper sized from the bill.
#include <QBuffer>
#include <functional>

#include "PdfInk.h"
#include "PrintingFixture.h"
#include "printing/PdfSheetSink.h"

using namespace mh;
using namespace mh::printing;
using printtest::inkBox;

namespace {

constexpr double kDpi = 254;  // 10 pixels a millimetre: one pixel is 0.1 mm

// WenQuanYi Zen Hei's full block █ (1024 units an em, advance 1024) spans
// -6..948 across and -169..787 about the baseline; its lines are 986 units
// above the baseline and 304 below, 1290 from one line's top to the next. At
// 20 pt an em is 7.05556 mm, so from the top-left corner of its line the ink
// spans -0.0413..6.5319 mm across and 1.3711..7.9582 mm down; right-aligned,
// the advance ends at the block's right edge, so the ink spans
// -7.0969..-0.5237 mm from that edge; a second line lies 8.8883 mm lower.
class SheetRendererTest : public printtest::PrintingFixture {
 protected:
  void SetUp() override {
    PrintingFixture::SetUp();
    bill.tpl.addBlock(glyphBlock(10, 8, 40, 8));
    TemplateBlock right = glyphBlock(60, 20, 50, 8);
    right.align = BlockAlignment::Right;
    bill.tpl.addBlock(right);
    bill.tpl.addBlock(glyphBlock(25.4, 50.3, 30, 20));
    texts = {QStringLiteral("█"), QStringLiteral("█"), QStringLiteral("█\n█")};
  }

  static TemplateBlock glyphBlock(double left, double top, double width, double height) {
    TemplateBlock b = printtest::textBlock(left, top, width, height);
    b.fontFace = QStringLiteral("WenQuanYi Zen Hei");
    b.fontPoints = 20;
    return b;
  }

  // Every block's ink within 0.1 mm of its worked-out millimetres moved by
  // the offsets.
  static void expectBlocksAt(const std::function<QRectF(const QRectF&)>& inkIn, QPointF offsetMm, const char* what) {
    printtest::expectInkAt(
        inkIn,
        {{QRectF(5, 4, 50, 16), QRectF(QPointF(9.9587, 9.3711), QPointF(16.5319, 15.9582)), "left"},
         {QRectF(55, 17, 60, 14), QRectF(QPointF(102.9031, 21.3711), QPointF(109.4763, 27.9582)), "right"},
         {QRectF(20, 46, 40, 26), QRectF(QPointF(25.3587, 51.6711), QPointF(31.9319, 67.1465)), "two lines"}},
        offsetMm, what);
  }

  QVector<QString> texts;
};

const QPointF kOffsets[] = {{0, 0}, {3, 2}, {-2.5, -1.5}};

TEST_F(SheetRendererTest, EveryBlockLandsAtItsMillimetrePlaceWithSignedOffsets) {
  for (const QPointF& d : kOffsets) {
    SheetContent c;
    c.texts = texts;
    c.offsetMm = d;
    const QImage sheet = renderSheet(c, kDpi);
    expectBlocksAt([&](const QRectF& within) { return printtest::inkMm(sheet, within); }, d, "image");
  }
}

TEST_F(SheetRendererTest, APdfPutsTheTextsAtTheSameMillimetres) {
  for (const QPointF& d : kOffsets) {
    const QString path = folder.file(QStringLiteral("sheet.pdf"));
    {
      PdfSheetSink sink(path, SheetSetup{QString(), 1, QSizeF(120, 80)});
      QPainter* painter = nullptr;
      ASSERT_EQ(sink.beginSheet(painter), QString());
      SheetContent c;
      c.texts = texts;
      c.offsetMm = d;
      SheetRenderer(bill.tpl).draw(*painter, sink.resolution(), c);
      sink.endSheet();
      ASSERT_EQ(sink.finish(), QString());
    }
    const printtest::PdfInk ink(path);
    ASSERT_TRUE(ink.valid());
    expectBlocksAt([&](const QRectF& within) { return ink(within); }, d, "pdf");
  }
}

TEST_F(SheetRendererTest, PicturesMoveByTheSameSignedOffsetsAsTheText) {
  // A blue background marked by a black corner square, and a green photo.
  QImage background(454, 302, QImage::Format_RGB32);
  background.fill(Qt::blue);
  QPainter(&background).fillRect(0, 0, 40, 40, Qt::black);
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    background.save(&buffer, "PNG");
  }
  bill.tpl.backgroundBytes = bytes;
  const int photo = bill.tpl.addBlock(printtest::textBlock(70, 40, 20, 5, QStringLiteral("F/1/p1")));
  QImage green(20, 20, QImage::Format_RGB32);
  green.fill(Qt::green);

  for (double d : {3.0, -3.0}) {
    SheetContent c;
    c.offsetMm = QPointF(d, d);
    c.background = true;
    c.photos.insert(BlockNumber(photo), green);
    const QImage sheet = renderSheet(c, kDpi);
    // The photo lies under its block, as wide and high as the block is wide.
    const QPoint photoCorner(qRound((70 + d) * 10) + 2, qRound((45 + d) * 10) + 2);
    EXPECT_EQ(sheet.pixelColor(photoCorner), QColor(Qt::green)) << d;
    EXPECT_NE(sheet.pixelColor(photoCorner - QPoint(5, 5)), QColor(Qt::green)) << d;
    // The background's marked corner lies at (d, d).
    if (d > 0) {
      EXPECT_EQ(sheet.pixelColor(qRound(d * 10) + 2, qRound(d * 10) + 2), QColor(Qt::black));
      EXPECT_EQ(sheet.pixelColor(qRound(d * 10) - 3, qRound(d * 10) - 3), QColor(Qt::white));
    } else {
      EXPECT_EQ(sheet.pixelColor(2, 2), QColor(Qt::black));
      EXPECT_EQ(sheet.pixelColor(120 * 10 + int(d * 10) + 5, 200), QColor(Qt::white));
    }
  }
}

// A renderer sets a text it has learnt (from the second sheet on) again from
// the shapes it remembers, through the same line breaks and alignment. Six ideographs of
// WenQuanYi Zen Hei, one em (3.5278 mm at 10 pt) each, in a block 21 mm
// wide: five fit (17.639 mm), six do not (21.167 mm), so the sixth starts a
// second line one line (1290 units of 1024 an em: 4.4443 mm) lower, at the
// block's left edge, at its centre or ending at its right edge; the same
// glyph on both lines, so their ink differs by whole ems alone.
TEST_F(SheetRendererTest, TextsSetAgainFromRememberedShapesKeepTheirLinesAndAlignment) {
  const BlockAlignment aligns[] = {BlockAlignment::Left, BlockAlignment::Centre, BlockAlignment::Right};
  SheetContent c;
  c.texts = {QString(), QString(), QString()};
  for (int i = 0; i < 3; ++i) {
    TemplateBlock b = printtest::textBlock(10, 30 + 15 * i, 21, 9);
    b.fontFace = QStringLiteral("WenQuanYi Zen Hei");
    b.fontPoints = 10;
    b.align = aligns[i];
    bill.tpl.addBlock(b);
    c.texts.append(QString(6, QChar(u'票')));
  }
  constexpr double kEm = 3.5278, kLine = 4.4443;
  const auto expectLines = [&](const std::function<QRectF(const QRectF&)>& inkIn, const char* what) {
    for (int i = 0; i < 3; ++i) {
      const double top = 30 + 15 * i;
      const QRectF first = inkIn(QRectF(5, top - 1, 35, kLine + 0.8));
      const QRectF second = inkIn(QRectF(5, top + kLine - 0.2, 35, kLine));
      ASSERT_FALSE(first.isNull() || second.isNull()) << what << ' ' << i;
      EXPECT_NEAR(second.top() - first.top(), kLine, 0.15) << what << ' ' << i;
      EXPECT_NEAR(second.bottom() - first.bottom(), kLine, 0.15) << what << ' ' << i;
      EXPECT_NEAR(first.width() - second.width(), 4 * kEm, 0.15) << what << ' ' << i;
      const double shift = aligns[i] == BlockAlignment::Left ? 0 : aligns[i] == BlockAlignment::Centre ? 2 : 4;
      EXPECT_NEAR(second.left() - first.left(), shift * kEm, 0.15) << what << ' ' << i;
    }
    // Each line's ink lies within its advances: from the left edge (10 mm),
    // about the centre (20.5 mm), up to the right edge (31 mm).
    EXPECT_NEAR(inkIn(QRectF(5, 29, 35, 5)).left(), 10.2, 0.3) << what;
    EXPECT_NEAR(inkIn(QRectF(5, 44, 35, 5)).center().x(), 20.5, 0.3) << what;
    EXPECT_NEAR(inkIn(QRectF(5, 59, 35, 5)).right(), 30.8, 0.3) << what;
  };

  const Resolution res = Resolution::uniform(kDpi);
  SheetRenderer renderer(bill.tpl);
  for (const char* what : {"laid out", "learnt from", "set again"}) {
    QImage sheet(int(bill.tpl.paperWidth.pixelsX(res)) + 1, int(bill.tpl.paperHeight.pixelsY(res)) + 1,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    renderer.draw(painter, res, c);
    painter.end();
    expectLines([&](const QRectF& within) { return printtest::inkMm(sheet, within); }, what);
  }
  const QString path = folder.file(QStringLiteral("again.pdf"));
  {
    PdfSheetSink sink(path, SheetSetup{QString(), 1, QSizeF(120, 80)});
    QPainter* painter = nullptr;
    ASSERT_EQ(sink.beginSheet(painter), QString());
    renderer.draw(*painter, sink.resolution(), c);
    sink.endSheet();
    ASSERT_EQ(sink.finish(), QString());
  }
  const printtest::PdfInk ink(path);
  ASSERT_TRUE(ink.valid());
  expectLines([&](const QRectF& within) { return ink(within); }, "pdf set again");
}

TEST_F(SheetRendererTest, NoPrintBlocksAndSignaturesWithoutPicturesLeaveThePaperBlank) {
  bill.tpl.block(1).noPrint = true;
  bill.tpl.block(2).autoMode = QStringLiteral("G/1/张三");
  SheetContent c;
  c.texts = {QStringLiteral("票A"), QStringLiteral("签名文字"), QString()};
  EXPECT_TRUE(inkBox(renderSheet(c, 96)).isNull());
}

// A photo prints as its photo box shows it: under its block, as wide as the
// block, as high as the picture's own proportions make it. An 800 x 400
// picture under a block at 80, 5 of 25 x 25 mm covers 80..105 mm across and
// 30..42.5 mm down, on an image and in a PDF alike; a photo block marked not
// to print leaves the paper blank.
TEST_F(SheetRendererTest, APhotoKeepsItsProportionsUnderItsBlockUnlessItIsNotPrinted) {
  const int photo = bill.tpl.addBlock(printtest::textBlock(80, 5, 25, 25, QStringLiteral("F/1/p1")));
  QImage picture(800, 400, QImage::Format_RGB32);
  picture.fill(Qt::black);
  const QRectF around(75, 25, 40, 30);
  const std::vector<printtest::InkItem> want = {{around, QRectF(80, 30, 25, 12.5), "photo"}};
  for (const QPointF& d : kOffsets) {
    SheetContent c;
    c.offsetMm = d;
    c.photos.insert(BlockNumber(photo), picture);
    const QImage sheet = renderSheet(c, kDpi);
    printtest::expectInkAt([&](const QRectF& within) { return printtest::inkMm(sheet, within); }, want, d, "image");

    const QString path = folder.file(QStringLiteral("photo.pdf"));
    {
      PdfSheetSink sink(path, SheetSetup{QString(), 1, QSizeF(120, 80)});
      QPainter* painter = nullptr;
      ASSERT_EQ(sink.beginSheet(painter), QString());
      SheetRenderer(bill.tpl).draw(*painter, sink.resolution(), c);
      sink.endSheet();
      ASSERT_EQ(sink.finish(), QString());
    }
    const printtest::PdfInk ink(path);
    ASSERT_TRUE(ink.valid());
    printtest::expectInkAt([&](const QRectF& within) { return ink(within); }, want, d, "pdf");
  }

  bill.tpl.block(photo).noPrint = true;
  SheetContent c;
  c.photos.insert(BlockNumber(photo), picture);
  EXPECT_TRUE(inkBox(renderSheet(c, kDpi)).isNull());
}

// A photo block between two text blocks: the photo is looked up by its own
// block and lands under it, the texts on either side at their places, on
// one sheet. The square picture under block 2 at 80, 5 of 20 x 20 mm covers
// 80..100 mm across and 25..45 mm down.
TEST_F(SheetRendererTest, APhotoBetweenTwoTextBlocksLandsUnderItsOwnBlock) {
  bill.tpl.setBlocks({glyphBlock(10, 8, 40, 8), printtest::textBlock(80, 5, 20, 20, QStringLiteral("F/1/p1")),
                      glyphBlock(25.4, 50.3, 30, 20)});
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(Qt::black);
  for (const QPointF& d : kOffsets) {
    SheetContent c;
    c.offsetMm = d;
    c.texts = {QStringLiteral("█"), QString(), QStringLiteral("█\n█")};
    c.photos.insert(BlockNumber(2), picture);
    const QImage sheet = renderSheet(c, kDpi);
    printtest::expectInkAt([&](const QRectF& within) { return printtest::inkMm(sheet, within); },
                           {{QRectF(5, 4, 50, 16), QRectF(QPointF(9.9587, 9.3711), QPointF(16.5319, 15.9582)), "block 1"},
                            {QRectF(75, 0, 40, 50), QRectF(80, 25, 20, 20), "photo of block 2"},
                            {QRectF(20, 46, 40, 26), QRectF(QPointF(25.3587, 51.6711), QPointF(31.9319, 67.1465)),
                             "block 3"}},
                           d, "image");
  }
}

QByteArray pictureFile(int width, int height, const char* format, int dotsPerMetre) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setDotsPerMeterX(dotsPerMetre);
  picture.setDotsPerMeterY(dotsPerMetre);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  if (qstrcmp(format, "BMP") == 0 && dotsPerMetre == 0) {
    // A BMP that records no resolution: its pixels-per-metre fields are 0.
    for (int i = 38; i < 46; ++i) bytes[i] = 0;
  }
  return bytes;
}

TEST_F(SheetRendererTest, ThePaperComesFromTheBillNeverFromTheScreen) {
  const struct {
    double storedW, storedH;
    QByteArray picture;
    QSizeF paper;
    const char* what;
  } cases[] = {
      {120, 80, pictureFile(2480, 1169, "PNG", 11811), {120, 80}, "stored size"},
      {0, 0, pictureFile(2480, 1169, "PNG", 11811), {209.97, 98.975}, "300-dpi PNG"},
      {0, 0, pictureFile(1240, 585, "BMP", 11811), {104.99, 49.53}, "300-dpi BMP"},
      {0, 0, pictureFile(794, 374, "BMP", 0), {210.08, 98.95}, "BMP without resolution: 96 dpi"},
      {0, 0, pictureFile(1240, 585, "JPG", 11811), {104.99, 49.53}, "300-dpi JPEG"},
      {0, 0, pictureFile(600, 300, "JPG", 3937), {152.4, 76.2}, "100-dpi JPEG"},
      {0, 80, QByteArray(), {210, 297}, "nothing known: A4"},
      {0, 0, QByteArray("no picture"), {210, 297}, "damaged picture: A4"},
  };
  for (const auto& c : cases) {
    BillTemplate tpl;
    tpl.paperWidth = Distance::fromMm(c.storedW);
    tpl.paperHeight = Distance::fromMm(c.storedH);
    tpl.backgroundBytes = c.picture;
    const QSizeF paper = SheetRenderer(tpl).paperMm();
    EXPECT_NEAR(paper.width(), c.paper.width(), 0.01) << c.what;
    EXPECT_NEAR(paper.height(), c.paper.height(), 0.01) << c.what;
  }
}

}  // namespace
