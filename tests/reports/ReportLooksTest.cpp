// How the report wizard and its result window look: the row gradient painted
// under the steps, the third step's example with its yellow frame, and the
// result window at the first step's place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QFile>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "OpenedWindowLooks.h"
#include "billmodel/BillTemplate.h"
#include "platform/DaoDatabase.h"
#include "platform/DialogPlacement.h"
#include "records/ReportSchemeStore.h"
#include "reports/ReportFieldStep.h"
#include "reports/ReportResultWindow.h"
#include "reports/ReportValueStep.h"

namespace mh::reports {
namespace {

// Row y of the row gradient.
QColor rowColour(int y) { return QColor(qMin(std::abs(255 - y), 255), 222, 222); }

TEST(ReportLooks, TheStepsStandOnTheRowGradientAndTheThirdShowsItsYellowFrame) {
  BillTemplate bill;
  ReportFieldStep rows(1, bill);
  ReportValueStep values(bill);
  for (QDialog* step : {static_cast<QDialog*>(&rows), static_cast<QDialog*>(&values)}) {
    step->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(step));
    const QImage shown = step->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 200), rowColour(200)) << step->objectName().toStdString();
    EXPECT_EQ(shown.pixelColor(step->width() - 3, 300), rowColour(300)) << step->objectName().toStdString();
  }
  // The example table: its value cells, right of the 76-pixel row labels and
  // below the 24-pixel heading row, framed in yellow.
  auto* example = values.findChild<QWidget*>(QStringLiteral("examplePicture"));
  ASSERT_TRUE(example);
  const QImage picture = example->grab().toImage();
  EXPECT_EQ(picture.pixelColor(79, 70), QColor(255, 255, 0));
  EXPECT_EQ(picture.pixelColor(150, 27), QColor(255, 255, 0));
  EXPECT_NE(picture.pixelColor(40, 70), QColor(255, 255, 0));  // the row labels are not framed
}

// The header picture lies across the whole top edge of the steps and of the
// result window: a blue banner, dark at the left under the white title,
// light at the right; not one flat strip. A step's "之 n/3" stands on it,
// right of the title.
TEST(ReportLooks, TheHeaderPictureSpansTheTopEdgeWithItsTitleInWhite) {
  BillTemplate bill;
  ReportFieldStep rows(1, bill);
  ReportValueStep values(bill);
  ReportShown shown;
  shown.grid.headers = {QStringLiteral("客户"), QStringLiteral("金额")};
  shown.title = QStringLiteral("报表");
  ReportResultWindow result(shown);
  for (QDialog* window : {static_cast<QDialog*>(&rows), static_cast<QDialog*>(&values), static_cast<QDialog*>(&result)}) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* header = window->findChild<QWidget*>(QStringLiteral("headerPicture"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->geometry(), QRect(0, 0, window->width(), 48));
    const QImage shown = window->grab().toImage();
    const QColor left = shown.pixelColor(4, 40), right = shown.pixelColor(window->width() - 2, 40);
    EXPECT_LT(left.blue(), 150);
    EXPECT_GT(right.blue(), 200);  // lighter to the right: a picture, not one flat colour
    EXPECT_GT(right.red(), left.red() + 60);
    int white = 0;  // the title's strokes
    for (int x = 16; x < 150; ++x)
      for (int y = 10; y < 38; ++y) white += shown.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 60);
    window->hide();
  }
  auto* stepLabel = rows.findChild<QLabel*>(QStringLiteral("stepLabel"));
  ASSERT_TRUE(stepLabel);
  EXPECT_EQ(stepLabel->text(), QStringLiteral("之 1/3"));
  EXPECT_EQ(stepLabel->parentWidget()->objectName(), QStringLiteral("headerPicture"));
  EXPECT_GT(stepLabel->x(), 16 + 100);  // beside the six characters of the title
  EXPECT_LE(stepLabel->geometry().bottom(), 47);
}

TEST(ReportLooks, TheResultWindowTakesTheFirstStepsPlaceAndLightensTheRoomOutsideTheCells) {
  DialogPlacement::install();  // as the program does at start
  QMainWindow main;
  main.setGeometry(60, 40, 700, 500);  // inside the 800 x 600 screen: nothing pushes the steps in
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  BillTemplate bill;
  ReportFieldStep step1(1, bill, &main);
  step1.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&step1));
  const QRect stepPlace = step1.geometry();
  EXPECT_EQ(step1.size(), QSize(640, 313));  // 9600 x 4695 twips
  EXPECT_EQ(stepPlace.center(), main.geometry().center());
  step1.hide();
  // The later steps stand exactly over the first.
  ReportFieldStep step2(2, bill, &main);
  ReportValueStep step3(bill, &main);
  for (QDialog* later : {static_cast<QDialog*>(&step2), static_cast<QDialog*>(&step3)}) {
    later->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(later));
    EXPECT_EQ(later->geometry(), stepPlace) << later->objectName().toStdString();
    later->hide();
  }

  ReportShown shown;
  shown.grid.headers = {QStringLiteral("客户"), QStringLiteral("金额")};
  shown.grid.rows = {{QStringLiteral("甲"), QStringLiteral("10")}};
  shown.title = QStringLiteral("报表");
  ReportResultWindow window(shown, &main);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);  // the place is checked again once the window is on the screen
  EXPECT_EQ(window.geometry().topLeft(), stepPlace.topLeft());
  EXPECT_EQ(window.height(), stepPlace.height());
  EXPECT_EQ(window.height(), 313);

  QTableWidget* grid = window.grid();
  const QImage cells = grid->viewport()->grab().toImage();
  const QRect first = grid->visualRect(grid->model()->index(0, 0));
  EXPECT_EQ(cells.pixelColor(first.center().x(), first.bottom() + 20), QColor(250, 250, 250));  // below the rows
  EXPECT_EQ(cells.pixelColor(first.left() + 2, first.top() + 2), QColor(240, 240, 240));
}

// The steps' white captions and the result window's red title are their
// own: the boxes the steps and the window open, and the menu of the title,
// keep the usual colours.
TEST(ReportLooks, WhatTheStepsAndTheResultWindowOpenLooksAsAnywhere) {
  BillTemplate bill;
  ReportFieldStep rows(1, bill), columns(2, bill);
  ReportValueStep values(bill);
  ReportShown shown;
  shown.grid.headers = {QStringLiteral("客户"), QStringLiteral("金额")};
  shown.title = QStringLiteral("报表");
  ReportResultWindow result(shown);
  for (QDialog* window : {static_cast<QDialog*>(&rows), static_cast<QDialog*>(&columns),
                          static_cast<QDialog*>(&values), static_cast<QDialog*>(&result)})
    testing::ExpectWhatItOpensLooksPlain(*window);
  // The step's own captions are still white.
  QLabel* valuesCaption = nullptr;
  for (QLabel* label : values.findChildren<QLabel*>())
    if (label->text() == QStringLiteral("统计项目：")) valuesCaption = label;
  ASSERT_TRUE(valuesCaption);
  for (QWidget* caption : {static_cast<QWidget*>(valuesCaption), static_cast<QWidget*>(values.functionCheckBox(0)),
                           static_cast<QWidget*>(values.functionRadio(0))})
    EXPECT_EQ(testing::LookOf(*caption).text, QColor(Qt::white)) << caption->metaObject()->className();
}

// The list of saved schemes that 删除 opens stands at the top right, its
// right edge at the close button's left edge and its top at the button's,
// in blue underlined 宋体 12 on grey: the underline runs on under a whole
// entry, longer than any stroke of a character.
TEST(ReportLooks, TheSchemeListToDeleteStandsBesideTheCloseButtonUnderlined) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("data_01-A.dat"));
  {
    QFile schema(QStringLiteral(MH_SOURCE_DIR "/schema/record_db.sql"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    auto db = dao::Database::open(path, dao::Database::OpenMode::Create);
    db->executeScript(QString::fromUtf8(schema.readAll()));
    db->close();
  }
  ReportSchemeStore(path).add({QStringLiteral("月报"), QStringLiteral("第1列"), QStringLiteral("0"), QStringLiteral("SUM"),
                               QStringLiteral("0"), QStringLiteral("第3列"), QStringLiteral("0"), QStringLiteral("客户")});
  ReportShown shown;
  shown.grid.headers = {QStringLiteral("客户"), QStringLiteral("合计")};
  shown.title = QStringLiteral("报表");
  shown.recordDatabasePath = path;
  ReportResultWindow window(shown);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("deleteButton")), Qt::LeftButton);
  QListWidget* list = window.schemeList();
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("隐藏列表"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("月报"));
  const QToolButton* closeButton = window.findChild<QToolButton*>(QStringLiteral("closeButton"));
  const QRect close(closeButton->mapTo(&window, QPoint(0, 0)), closeButton->size());
  EXPECT_EQ(list->geometry().right(), close.left() - 1);
  EXPECT_GE(list->geometry().top(), close.top());
  EXPECT_LE(list->geometry().top(), close.top() + 1);
  EXPECT_EQ(list->font().pointSize(), 12);

  const QImage look = list->viewport()->grab().toImage();
  const QRect first = list->visualItemRect(list->item(0));
  int longest = 0;
  for (int y = first.top(); y <= first.bottom(); ++y) {
    int run = 0;
    for (int x = first.left(); x <= first.right(); ++x) {
      const QColor c = look.pixelColor(x, y);
      run = c.blue() > 150 && c.red() < 110 && c.green() < 110 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  EXPECT_GT(longest, 40);  // four characters of 12 points, underlined as one line
}

}  // namespace
}  // namespace mh::reports
