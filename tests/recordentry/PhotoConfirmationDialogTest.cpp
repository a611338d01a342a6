// The photo confirmation's own window, driven with the mouse and the keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "recordentry/PhotoConfirmationDialog.h"
#include "CentredOnScreen.h"
#include "records/PhotoBuffer.h"

using namespace mh;

namespace {

// Three photo boxes of record 7: box 1 with a chosen picture, box 2 keeping
// its stored picture, box 3 hidden since.
PhotoBuffer threeBoxes() {
  PhotoBuffer buffer;
  const char* const ids[3] = {"20261213120000111111", "20261213120000222222", "20261213120000333333"};
  for (int k = 1; k <= 3; ++k) {
    PhotoBufferRow row;
    row.billCode = QStringLiteral("01-T");
    row.recordNo = QStringLiteral("7");
    row.block = k + 1;
    row.box = k;
    row.photoId = QString::fromLatin1(ids[k - 1]);
    buffer.rows.append(row);
  }
  buffer.choose(1, QStringLiteral("/srv/照片/章.jpg"));
  buffer.rows[1].fileName = QString::fromUtf8(kKeepStoredPicture);
  buffer.rows[1].stored = QByteArray("stored");
  buffer.markHidden([](int box) { return box != 3; });
  return buffer;
}

QVector<QStringList> rowsOf(const QTableWidget& grid) {
  QVector<QStringList> rows;
  for (int r = 0; r < grid.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c) cells << grid.item(r, c)->text();
    rows << cells;
  }
  return rows;
}

// Borderless, 8190 x 4350 twips in the middle of the screen, on the row
// gradient: the seven columns list every box of the buffer: the chosen
// picture, the box that keeps its stored picture and the hidden box.
TEST(PhotoConfirmationDialog, ListsEveryBoxInItsOwnWindow) {
  const PhotoBuffer buffer = threeBoxes();
  PhotoConfirmationDialog dialog(buffer);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
  // 546 x 290 in the middle of the screen.
  const QRect screen = dialog.screen()->availableGeometry();
  EXPECT_EQ(dialog.geometry(), QRect(screen.center() - QPoint(272, 144), QSize(546, 290)));
  EXPECT_EQ(dialog.headingLabel->text(), "已选择图片或照片：");

  QStringList captions;
  for (int c = 0; c < dialog.photoGrid->columnCount(); ++c)
    captions << dialog.photoGrid->horizontalHeaderItem(c)->text();
  EXPECT_EQ(captions, QStringList({"", "票据代码", "记录号", "字块号", "第几图片", "图片ID", "图片文件名称"}));
  EXPECT_EQ(rowsOf(*dialog.photoGrid),
            (QVector<QStringList>{{"1", "01-T", "7", "2", "1", "20261213120000111111", "/srv/照片/章.jpg"},
                                  {"2", "01-T", "7", "3", "2", "20261213120000222222", "延用原有图片"},
                                  {"3", "01-T", "7", "4", "已取消", "20261213120000333333", ""}}));
  // The row number column is 100 twips, the names 2200 after a picture was chosen.
  EXPECT_EQ(dialog.photoGrid->columnWidth(0), 7);
  EXPECT_EQ(dialog.photoGrid->columnWidth(6), 147);
  {
    // A later list that holds only a hidden box keeps the narrow names; a
    // buffer no file was ever chosen in lists them 4500 twips wide.
    PhotoBuffer later = buffer;
    later.rows.remove(0, 2);
    PhotoBufferRow hidden = later.rows.front();
    PhotoConfirmationDialog narrow(later);
    EXPECT_EQ(narrow.photoGrid->columnWidth(6), 147);
    PhotoBuffer fresh;
    fresh.rows.append(hidden);
    PhotoConfirmationDialog wide(fresh);
    EXPECT_EQ(wide.photoGrid->columnWidth(6), 300);
  }

  const QImage shown = dialog.grab().toImage();
  ASSERT_EQ(shown.size(), QSize(546, 290));
  for (int y : {3, 100, 286}) EXPECT_EQ(shown.pixelColor(2, y), QColor(std::abs(255 - y), 222, 222)) << y;
}

// 确定 accepts, 以后再说 and Esc put the choice off.
TEST(PhotoConfirmationDialog, ConfirmOrLater) {
  const PhotoBuffer buffer = threeBoxes();
  const struct {
    const char* what;
    std::function<void(PhotoConfirmationDialog&)> act;
    int result;
  } cases[] = {
      {"确定", [](PhotoConfirmationDialog& d) { QTest::mouseClick(d.okButton, Qt::LeftButton); }, QDialog::Accepted},
      {"以后再说", [](PhotoConfirmationDialog& d) { QTest::mouseClick(d.laterButton, Qt::LeftButton); },
       QDialog::Rejected},
      {"Esc", [](PhotoConfirmationDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
      {"Enter", [](PhotoConfirmationDialog& d) { QTest::keyClick(d.photoGrid, Qt::Key_Return); },
       QDialog::Accepted},
  };
  for (const auto& c : cases) {
    PhotoConfirmationDialog dialog(buffer);
    dialog.setResult(-1);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    c.act(dialog);
    EXPECT_EQ(dialog.result(), c.result) << c.what;
    EXPECT_FALSE(dialog.isVisible()) << c.what;
  }
}

// Drawn centred on the screen: it opens there wherever the main window stands.
TEST(PhotoConfirmationDialog, OpensOnTheMiddleOfTheScreen) {
  const PhotoBuffer buffer = threeBoxes();
  mhtest::ExpectEachOpensCentredOnScreen({
      {"PhotoConfirmationDialog",
       [&](QWidget& owner) { return std::make_unique<PhotoConfirmationDialog>(buffer, &owner); }},
  });
}

}  // namespace
