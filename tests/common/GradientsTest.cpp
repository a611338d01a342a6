// The coloured gradients behind panels: the colour of each row or column, on a picture box and on a plain widget.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "Gradients.h"
#include "platform/PictureBox.h"

namespace {

// Starts every pixel black, so any pixel the painter leaves alone can be told apart from the
// gradient.
QImage blank(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::black);
  return img;
}

}  // namespace

// Red falls one step per row, from 255 at row 0 to 0 at row 255, then climbs back (45 at row 300)
// and holds at 255 from row 510. The image is one row taller than the target so that row 600 is
// covered too. Both edge columns are checked.
TEST(Gradients, RowsOfATarget600PixelsHigh) {
  QImage img = blank(40, 601);
  {
    QPainter p(&img);
    mh::PaintGradientRows(p, QSize(40, 600));
  }
  const struct {
    int row;
    QColor color;
  } rows[] = {{0, QColor(255, 222, 222)},   {1, QColor(254, 222, 222)}, {255, QColor(0, 222, 222)},
              {300, QColor(45, 222, 222)},  {510, QColor(255, 222, 222)}, {511, QColor(255, 222, 222)},
              {600, QColor(255, 222, 222)}};
  for (const auto& r : rows) {
    EXPECT_EQ(img.pixelColor(0, r.row), r.color) << "row " << r.row;
    EXPECT_EQ(img.pixelColor(39, r.row), r.color) << "row " << r.row;
  }
}

// Red starts at 205 in column 0, reaches 0 at column 205, then rises again (100 at column 305, 255
// at column 499). Row 0 must stay black.
TEST(Gradients, ColumnsStartBelowTheTopRow) {
  QImage img = blank(500, 50);
  {
    QPainter p(&img);
    mh::PaintGradientColumns(p, QSize(499, 49));
  }
  EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::black));  // row 0 keeps what was there
  const struct {
    int column;
    QColor color;
  } columns[] = {{0, QColor(205, 175, 255)}, {205, QColor(0, 175, 255)}, {305, QColor(100, 175, 255)},
                 {499, QColor(255, 175, 255)}};
  for (const auto& c : columns) {
    EXPECT_EQ(img.pixelColor(c.column, 1), c.color) << "column " << c.column;
    EXPECT_EQ(img.pixelColor(c.column, 49), c.color) << "column " << c.column;
  }
}

TEST(Gradients, PictureBoxKeepsTheGradientAndPlainWidgetsGetItAsBackground) {
  mh::PictureBox box;
  box.setBorder(true);
  box.setInnerSize(QSize(30, 300));
  // The cast forces the plain-widget overload, which must still paint into the box's image.
  mh::PaintGradientRows(static_cast<QWidget&>(box));  // a box reached as a plain widget still paints its image
  const QImage shown = box.image();
  EXPECT_EQ(shown.size(), QSize(30, 300));
  EXPECT_EQ(shown.pixelColor(5, 0), QColor(255, 222, 222));
  EXPECT_EQ(shown.pixelColor(5, 255), QColor(0, 222, 222));

  QWidget panel;
  panel.resize(300, 20);
  // A plain widget has no image to paint into, so the check is on its grabbed background.
  mh::PaintGradientColumns(panel);
  EXPECT_TRUE(panel.autoFillBackground());
  const QImage rendered = panel.grab().toImage();
  EXPECT_EQ(rendered.pixelColor(205, 10), QColor(0, 175, 255));
}
