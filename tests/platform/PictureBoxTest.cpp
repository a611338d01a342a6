// The drawable picture box: growing after a clear, what the screen shows with and without drawing, text
// written before any drawing giving the very pixels the image would hold, and palette pictures scaled in colour.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/PictureBox.h"

namespace {

QImage solid(const QSize& size, const QColor& color) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(color);
  return img;
}

// What the box puts on the screen inside its border.
QImage shownInner(mh::PictureBox& box) {
  const int b = box.hasBorder() ? mh::PictureBox::kBorderWidth : 0;
  return box.grab().toImage().copy(QRect(QPoint(b, b), box.innerSize()));
}

void expectSamePixels(const QImage& a, const QImage& b) {
  ASSERT_EQ(a.size(), b.size());
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      ASSERT_EQ(a.pixelColor(x, y), b.pixelColor(x, y)) << x << "," << y;
    }
  }
}

}  // namespace

// An orange picture kept with a palette, as a one-colour PNG is (one bit a
// pixel, or eight), shows orange scaled down into the box, as a true-colour
// one does.
TEST(PictureBoxTest, APalettePictureScaledIntoTheBoxKeepsItsColour) {
  const QRgb orange = qRgb(255, 165, 0);
  struct Case {
    QImage::Format format;
    QList<QRgb> palette;
  };
  const Case cases[] = {{QImage::Format_Mono, {orange, qRgb(255, 255, 255)}},
                        {QImage::Format_Indexed8, {orange, qRgb(0, 0, 255), qRgb(255, 255, 255)}},
                        {QImage::Format_RGB32, {}}};
  for (const Case& c : cases) {
    QImage made(300, 300, c.format);
    if (c.palette.isEmpty()) {
      made.fill(orange);
    } else {
      made.setColorTable(c.palette);
      made.fill(0);
    }
    QByteArray png;
    QBuffer file(&png);
    file.open(QIODevice::WriteOnly);
    ASSERT_TRUE(made.save(&file, "PNG"));
    const QImage read = QImage::fromData(png);
    ASSERT_EQ(read.format(), c.format);  // the PNG kept its palette
    mh::PictureBox box;
    box.setInnerSize(QSize(120, 120));
    box.setScaledPicture(read, QSize(120, 120));
    const QImage shown = shownInner(box);
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 0), QPoint(60, 61), QPoint(119, 119)})
      EXPECT_EQ(shown.pixel(at), orange) << int(c.format) << " at " << at.x() << "," << at.y();
  }
}

TEST(PictureBoxTest, GrowingAfterAClearAddsBackColourAndKeepsThePicturesArea) {
  QWidget window;  // a box inside a window starts at 100 x 30
  mh::PictureBox& box = *new mh::PictureBox(&window);
  box.setInnerSize(QSize(120, 50));
  box.setBackColor(Qt::white);
  box.setPicture(solid(QSize(240, 100), Qt::red));  // no auto size: the box keeps 120 x 50
  box.setInnerSize(QSize(240, 100));

  QImage img = box.image();
  EXPECT_EQ(img.size(), QSize(240, 100));
  EXPECT_EQ(img.pixelColor(119, 49), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(120, 10), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(10, 50), QColor(Qt::white));
  expectSamePixels(shownInner(box), img);

  // Drawing keeps the same ground; a clear lays the whole picture again.
  box.painter()->fillRect(QRect(230, 0, 10, 5), Qt::blue);
  img = box.image();
  EXPECT_EQ(img.pixelColor(119, 49), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(120, 10), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(235, 2), QColor(Qt::blue));
  expectSamePixels(shownInner(box), img);
  box.clear();
  EXPECT_EQ(box.image().pixelColor(200, 80), QColor(Qt::red));
}

TEST(PictureBoxTest, TheScreenShowsWhatTheImageHoldsWithAndWithoutDrawing) {
  QWidget window;
  mh::PictureBox& box = *new mh::PictureBox(&window);
  box.setBorder(true);
  box.setInnerSize(QSize(160, 60));
  box.setBackColor(QColor(128, 128, 128));
  box.setPicture(solid(QSize(20, 10), Qt::green));
  expectSamePixels(shownInner(box), box.image());
  EXPECT_EQ(box.image().pixelColor(5, 5), QColor(Qt::green));
  EXPECT_EQ(box.image().pixelColor(100, 40), QColor(128, 128, 128));

  box.printText(QStringLiteral("票"));
  expectSamePixels(shownInner(box), box.image());

  // A shrink keeps the drawing for a later grow; the screen shows the inner area.
  box.painter()->fillRect(QRect(150, 55, 10, 5), Qt::blue);
  box.setInnerSize(QSize(30, 15));
  expectSamePixels(shownInner(box), box.image());
  box.setInnerSize(QSize(160, 60));
  EXPECT_EQ(box.image().pixelColor(155, 57), QColor(Qt::blue));
  expectSamePixels(shownInner(box), box.image());
}

// Text written on a box that holds no drawing yet is kept apart from a whole
// image; the box shows, hands out and later draws over the very pixels it
// would had the image been there from the start: over the back colour and
// the picture, at a position between pixels, a line over another, text
// running out of the box.
TEST(PictureBoxTest, TextOnABoxWithoutDrawingIsThePixelsTheImageWouldHold) {
  QWidget window;
  auto makeBox = [&] {
    auto* box = new mh::PictureBox(&window);
    box->setBorder(true);
    box->setInnerSize(QSize(180, 70));
    box->setBackColor(QColor(250, 240, 200));
    box->setPicture(solid(QSize(60, 30), QColor(40, 90, 200)));
    box->setForeColor(QColor(200, 0, 0));
    box->setFont(QFont(QStringLiteral("宋体"), 14));
    return box;
  };
  auto write = [](mh::PictureBox& box) {
    box.setCurrentPos(QPointF(20.4, 12.7));
    box.printText(QStringLiteral("无票据影印照片 Wg"));
    box.setCurrentPos(QPointF(150.5, 22.2));  // overlaps the line above, runs out of the box
    box.printText(QStringLiteral("票据"));
  };
  mh::PictureBox& plain = *makeBox();
  mh::PictureBox& drawn = *makeBox();
  drawn.painter();  // the whole image made before anything is written
  write(plain);
  write(drawn);

  expectSamePixels(plain.image(), drawn.image());
  expectSamePixels(shownInner(plain), drawn.image());
  int ink = 0;
  const QImage written = plain.image();
  for (int y = 0; y < written.height(); ++y)
    for (int x = 0; x < written.width(); ++x) ink += written.pixelColor(x, y).red() > 150 && written.pixelColor(x, y).green() < 60;
  EXPECT_GT(ink, 50);

  // Drawing afterwards starts from those pixels; a clear takes the text away.
  plain.painter()->fillRect(QRect(0, 60, 20, 10), Qt::black);
  drawn.painter()->fillRect(QRect(0, 60, 20, 10), Qt::black);
  expectSamePixels(plain.image(), drawn.image());
  expectSamePixels(shownInner(plain), drawn.image());
  mh::PictureBox& cleared = *makeBox();
  write(cleared);
  cleared.clear();
  expectSamePixels(cleared.image(), makeBox()->image());
}
