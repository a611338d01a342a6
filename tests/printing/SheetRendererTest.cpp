#include <QBuffer>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include "PrintingFixture.h"
#include "printing/SheetSink.h"

using namespace mh;
using namespace mh::printing;
using printtest::inkBox;

namespace {

constexpr double kDpi = 254;  // 10 pixels a millimetre: one pixel is 0.1 mm

class SheetRendererTest : public printtest::PrintingFixture {
 protected:
  void SetUp() override {
    PrintingFixture::SetUp();
    bill.tpl.addBlock(printtest::textBlock(10, 8, 40, 8));
    TemplateBlock right = printtest::textBlock(60, 20, 50, 8);
    right.align = BlockAlignment::Right;
    bill.tpl.addBlock(right);
    bill.tpl.addBlock(printtest::textBlock(25.4, 50.3, 30, 12));
    texts = {QString(), QStringLiteral("票A"), QStringLiteral("金额"), QStringLiteral("甲\n乙")};
  }

  // Where the ink of block i's text lies relative to its block's top-left
  // corner, drawn alone at a whole-millimetre place.
  QPoint inkOffsetOf(int i) {
    BillTemplate alone;
    alone.paperWidth = Distance::fromMm(120);
    alone.paperHeight = Distance::fromMm(80);
    TemplateBlock b = bill.tpl.block(i);
    b.left = Distance::fromMm(5);
    b.top = Distance::fromMm(5);
    alone.addBlock(b);
    SheetContent c;
    c.texts = {QString(), texts[i]};
    const Resolution res = Resolution::uniform(kDpi);
    QImage image(1300, 900, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    SheetRenderer(alone).draw(p, res, c);
    p.end();
    return inkBox(image).topLeft() - QPoint(50, 50);
  }

  // Checks every block's ink top-left against its millimetre place plus the
  // offsets, within one pixel (0.1 mm).
  void expectBlocksAt(const QImage& sheet, QPointF offsetMm, const char* what) {
    for (int i = 1; i <= bill.tpl.count(); ++i) {
      const QRectF mm = bill.tpl.block(i).rectMm().translated(offsetMm);
      const QPoint expected = QPoint(qRound(mm.left() * 10), qRound(mm.top() * 10)) + inkOffsetOf(i);
      const QRect region = QRectF(mm.left() * 10 - 30, mm.top() * 10 - 30, mm.width() * 10 + 60,
                                  mm.height() * 10 + 60).toRect();
      const QPoint ink = inkBox(sheet, region).topLeft();
      EXPECT_LE(qAbs(ink.x() - expected.x()), 1) << what << " block " << i;
      EXPECT_LE(qAbs(ink.y() - expected.y()), 1) << what << " block " << i;
    }
  }

  QVector<QString> texts;
};

TEST_F(SheetRendererTest, EveryBlockLandsAtItsMillimetrePlaceWithSignedOffsets) {
  const QPointF offsets[] = {{0, 0}, {3, 2}, {-2.5, -1.5}};
  for (const QPointF& d : offsets) {
    SheetContent c;
    c.texts = texts;
    c.offsetMm = d;
    expectBlocksAt(renderSheet(c, kDpi), d, "image");
  }
}

TEST_F(SheetRendererTest, APdfReadBackPutsTheTextsWhereTheImageDoes) {
  for (const QPointF& d : {QPointF(0, 0), QPointF(-3, 2)}) {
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
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path.toStdString()));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pages(), 1);
    std::unique_ptr<poppler::page> page(doc->create_page(0));
    poppler::page_renderer renderer;
    const poppler::image raster = renderer.render_page(page.get(), kDpi, kDpi);
    ASSERT_TRUE(raster.is_valid());
    const QImage sheet = QImage(reinterpret_cast<const uchar*>(raster.const_data()), raster.width(),
                                raster.height(), raster.bytes_per_row(), QImage::Format_ARGB32)
                             .copy();
    expectBlocksAt(sheet, d, "pdf");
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
    c.photos.insert(photo, green);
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

TEST_F(SheetRendererTest, NoPrintBlocksAndSignaturesWithoutPicturesLeaveThePaperBlank) {
  bill.tpl.block(1).noPrint = true;
  bill.tpl.block(2).autoMode = QStringLiteral("G/1/张三");
  SheetContent c;
  c.texts = {QString(), QStringLiteral("票A"), QStringLiteral("签名文字"), QString()};
  EXPECT_TRUE(inkBox(renderSheet(c, 96)).isNull());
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
