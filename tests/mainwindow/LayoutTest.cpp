// Layout passes: minimum width, the canvas frame beside the record panel,
// the rulers, and pure toolbar arithmetic.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeWidget>

#include "designer/AttributePanel.h"
#include "MainLayout.h"
#include "MainWindowFixture.h"
#include "ToolbarCommands.h"
#include "common/IniSettings.h"
#include "common/Units.h"
#include "designer/Rulers.h"
#include "TitleBar.h"
#include "platform/PictureBox.h"
#include "WindowControls.h"

using namespace mh;

class LayoutTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(loadWindow());
  }
};

TEST_F(LayoutTest, FirstShowingLaysTheWindowOut) {
  // Nothing but showing the window: its size was set while it was built, so
  // no resize event lays it out after start-up.
  window->show();
  QCoreApplication::processEvents();
  const QRect inside = window->rect();
  const QRect status = mh::testing::controlsOf(*window).statusBar()->geometry();
  EXPECT_EQ(status.bottom(), inside.bottom());
  EXPECT_EQ(status.width(), inside.width());
  EXPECT_GE(pixelsToTwipsX(window->width()), layout::kMinWindowWidthTwips - 15);
  EXPECT_LE(mh::testing::controlsOf(*window).titleLeftPicture()->geometry().right(), mh::testing::controlsOf(*window).titleRightPicture()->geometry().left());
  EXPECT_GE(mh::testing::controlsOf(*window).titleRightPicture()->geometry().right(), inside.right() - 3);
  const QRect tree = mh::testing::controlsOf(*window).billTypeTree()->geometry();
  const QRect frame = mh::testing::controlsOf(*window).canvasFrame()->geometry();
  for (const QRect& part : {tree, frame}) {
    EXPECT_FALSE(part.isEmpty());
    EXPECT_TRUE(inside.contains(part));
    EXPECT_FALSE(part.intersects(status));
    EXPECT_GT(part.top(), mh::testing::controlsOf(*window).titleLeftPicture()->geometry().bottom());
  }
  EXPECT_FALSE(tree.intersects(frame));
  // The welcome page, 10500 x 7500 twips (700 x 500 pixels) without a
  // picture of its own, stands centred in the frame, also over the rulers
  // along the frame's edges: the frame is 15030 - 3630 - 30 = 11370 twips,
  // 758 pixels, wide, so the page's left is (758 - 700) / 2 = 29; its top
  // follows the frame's height in the same way, also where that is less than
  // the page's.
  const QRect welcome = mh::testing::controlsOf(*window).welcomePicture()->geometry();
  ASSERT_EQ(welcome.size(), QSize(700, 500));
  ASSERT_EQ(window->width(), 1002);
  EXPECT_EQ(welcome.left(), 29);
  EXPECT_EQ(welcome.top(), (mh::testing::controlsOf(*window).canvasFrame()->innerSize().height() - 500) / 2);
  window->resize(1002, 400);
  window->layoutPass();
  const int frameHeight = mh::testing::controlsOf(*window).canvasFrame()->innerSize().height();
  ASSERT_LT(frameHeight, 500 - 2 * kCanvasHomeY);
  EXPECT_EQ(mh::testing::controlsOf(*window).welcomePicture()->pos(), QPoint(29, (frameHeight - 500) / 2));
  // In a frame with room to spare it stands centred.
  window->resize(2000, 1400);
  window->layoutPass();
  EXPECT_EQ(mh::testing::controlsOf(*window).welcomePicture()->pos(), layout::Centred(mh::testing::controlsOf(*window).canvasFrame()->innerSize(), mh::testing::controlsOf(*window).welcomePicture()->innerSize()));
}

TEST_F(LayoutTest, PassThatWidensTheWindowLaysItOutAtTheNewWidth) {
  // The window system may answer the widening without a further resize
  // event, so the pass that widens must itself place everything.
  window->resize(600, 500);
  window->layoutPass();
  const int w = window->width();
  EXPECT_GE(pixelsToTwipsX(w), layout::kMinWindowWidthTwips - 15);
  EXPECT_NEAR(mh::testing::controlsOf(*window).titleRightPicture()->geometry().right(), w - 3, 2);
  EXPECT_NEAR(mh::testing::controlsOf(*window).canvasFrame()->geometry().right(), w - 3, 2);
  EXPECT_EQ(mh::testing::controlsOf(*window).statusBar()->geometry().width(), w);
  EXPECT_LE(mh::testing::controlsOf(*window).canvasFrame()->geometry().bottom(), mh::testing::controlsOf(*window).statusBar()->geometry().top());
}

TEST_F(LayoutTest, MaximiseLabelTakesTheFreeScreenAndGivesItBack) {
  window->show();
  QCoreApplication::processEvents();
  const QRect normal = window->geometry();
  TitleBar* title = &window->titleBar();
  ASSERT_NE(title, nullptr);
  title->toggleMaximised();
  QCoreApplication::processEvents();
  const QRect screen = window->screen()->availableGeometry();
  EXPECT_EQ(window->geometry().topLeft(), screen.topLeft());
  EXPECT_EQ(window->height(), screen.height());
  EXPECT_EQ(mh::testing::controlsOf(*window).statusBar()->geometry().bottom(), window->height() - 1);
  title->toggleMaximised();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->geometry(), normal);
}

class FirstLayoutTest : public MainWindowFixture {};

TEST_F(FirstLayoutTest, ToolbarRowClosesUpToTheNewButtonPicture) {
  // The new button gets its picture only from the insertion-mode handler of
  // the pass, after the toolbar has been placed once.
  QImage small(40, 32, QImage::Format_RGB32);
  small.fill(Qt::gray);
  small.save(folder.file(QStringLiteral("skin/默认皮肤/AN/rt03-1.jpg")));
  ASSERT_TRUE(loadWindow());
  window->resize(1200, 800);
  window->layoutPass();
  const auto controls = mh::testing::controlsOf(*window);
  const PictureBox* lock = controls.toolbarButton(ToolbarCommand::Lock);
  const PictureBox* add = controls.toolbarButton(ToolbarCommand::New);
  const PictureBox* modes = controls.toolbarButton(ToolbarCommand::InsertionMode);
  const PictureBox* save = controls.toolbarButton(ToolbarCommand::Save);
  const PictureBox* options = controls.toolbarButton(ToolbarCommand::SaveOptions);
  ASSERT_EQ(add->innerSize(), QSize(40, 32));
  EXPECT_EQ(add->x(), lock->x() + lock->innerSize().width());
  EXPECT_EQ(modes->x(), add->x() + 40);
  EXPECT_EQ(options->x(), save->x() + save->innerSize().width());
}

TEST_F(FirstLayoutTest, RecordToolbarStandsOnItsPicturesFromTheFirstPass) {
  // Pictures 40 pixels wide where the buttons start 32 wide: the first pass
  // already places them side by side, and a second pass moves none. A pass
  // places the buttons by the pictures they show before it gives them the
  // skin's: another skin's 50-pixel pictures move them at the pass after.
  const auto skinPictures = [this](const QString& skin, int width) {
    QImage picture(width, 30, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    for (const char* name : {"data01.jpg", "data02.jpg", "data03.jpg", "data04.jpg", "rt03-1.jpg", "data07-1.jpg",
                             "data07.jpg", "RPT01-1.jpg", "RPT01-2.jpg", "RPT_Bat.jpg", "data08.jpg", "data09.jpg"})
      if (!picture.save(folder.file(QStringLiteral("skin/") + skin + QStringLiteral("/AN/") + QString::fromUtf8(name)), "JPG"))
        return false;
    return true;
  };
  ASSERT_TRUE(skinPictures(QStringLiteral("默认皮肤"), 40));
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("skin/新心情/AN")));
  ASSERT_TRUE(skinPictures(QStringLiteral("新心情"), 50));
  ASSERT_TRUE(loadWindow());
  window->resize(1200, 800);
  window->layoutPass();
  // Left to right as the row stands.
  QList<PictureBox*> b;
  for (const char* name : {"firstRecordButton", "previousRecordButton", "nextRecordButton", "lastRecordButton",
                           "newRecordButton", "removeDuplicatesButton", "deleteRecordButton", "exportButton",
                           "importButton", "batchPrintButton", "conditionButton", "savedReportsButton"}) {
    b << window->findChild<PictureBox*>(QString::fromLatin1(name));
    ASSERT_NE(b.last(), nullptr) << name;
  }
  QList<QPoint> first;
  for (int i = 0; i < b.size(); ++i) {
    ASSERT_EQ(b[i]->innerSize(), QSize(40, 30)) << i;
    EXPECT_EQ(b[i]->x(), i * 41) << i;  // one pixel between neighbours
    first << b[i]->pos();
  }
  window->resize(1300, 900);
  window->layoutPass();
  for (int i = 0; i < b.size(); ++i) EXPECT_EQ(b[i]->pos(), first[i]) << i;

  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("皮肤"), QStringLiteral("新心情"));
  window->layoutPass();
  for (int i = 0; i < b.size(); ++i) {
    EXPECT_EQ(b[i]->innerSize(), QSize(50, 30)) << i;
    EXPECT_EQ(b[i]->pos(), first[i]) << i;
  }
  window->layoutPass();
  for (int i = 0; i < b.size(); ++i) EXPECT_EQ(b[i]->x(), i * 51) << i;
}

TEST_F(LayoutTest, NarrowWindowIsWidenedToTheMinimum) {
  window->resize(600, 700);
  window->layoutPass();
  EXPECT_GE(pixelsToTwipsX(window->width()), layout::kMinWindowWidthTwips - 15);
}

TEST_F(LayoutTest, CanvasFrameNeverCoversTheRecordPanel) {
  openBill(QStringLiteral("01-P01"), 1);
  folder.write(QStringLiteral("data/data_01-P01.dat"), QByteArray());
  window->resize(1200, 800);
  window->layoutPass();
  window->commands().run(mh::ToolbarCommand::Lock);  // unlock: frame takes the full height
  EXPECT_TRUE(mh::testing::controlsOf(*window).recordPanel()->isHidden());
  window->commands().run(mh::ToolbarCommand::Lock);  // lock: record panel below the frame
  ASSERT_FALSE(mh::testing::controlsOf(*window).recordPanel()->isHidden());
  for (QSize size : {QSize(1300, 900), QSize(1100, 700)}) {
    window->resize(size);
    window->layoutPass();
    EXPECT_LE(mh::testing::controlsOf(*window).canvasFrame()->geometry().bottom(), mh::testing::controlsOf(*window).recordPanel()->geometry().top()) << size.width();
  }
}

// The record panel stands on the row gradient at whatever size the layout
// gives it: row y in RGB(|255 - y|, 222, 222).
TEST_F(LayoutTest, TheRecordPanelStandsOnTheRowGradient) {
  openBill(QStringLiteral("01-P01"), 1);
  folder.write(QStringLiteral("data/data_01-P01.dat"), QByteArray());
  window->resize(1200, 800);
  window->layoutPass();
  window->commands().run(mh::ToolbarCommand::Lock);  // unlock
  window->commands().run(mh::ToolbarCommand::Lock);  // lock: the panel shows
  ASSERT_FALSE(mh::testing::controlsOf(*window).recordPanel()->isHidden());
  window->resize(1300, 900);
  window->layoutPass();
  const QImage panel = mh::testing::controlsOf(*window).recordPanel()->grab().toImage();
  const int right = panel.width() - 2;  // beyond the record toolbar
  ASSERT_GT(right, 12 * 40);
  EXPECT_EQ(panel.pixelColor(right, 10), QColor(245, 222, 222));
  EXPECT_EQ(panel.pixelColor(right, 30), QColor(225, 222, 222));
}

TEST_F(LayoutTest, RulersAreDrawnOnTheFrameAndFontListsFilledOnce) {
  window->resize(1200, 800);
  window->layoutPass();
  const QImage frame = mh::testing::controlsOf(*window).canvasFrame()->image();
  // The zero tick of the top ruler stands at x = 16 from y 3 to 10.
  EXPECT_EQ(frame.pixelColor(16, 8), QColor(Qt::black));
  // The locked window starts without the attribute panel: its lists are
  // filled when it is shown (unlocking), and only once.
  ASSERT_TRUE(window->attributePanel().isHidden());
  EXPECT_EQ(window->attributePanel().fontCombo->count(), 0);
  window->show();
  window->attributePanel().show();  // as unlocking a bill type does
  ASSERT_TRUE(window->attributePanel().isVisible());
  const int fonts = window->attributePanel().fontCombo->count();
  EXPECT_GT(fonts, 0);
  EXPECT_EQ(window->attributePanel().fontSizeCombo->count(), 48);
  window->attributePanel().fontCombo->addItem(QStringLiteral("marker"));
  window->layoutPass();
  EXPECT_EQ(window->attributePanel().fontCombo->count(), fonts + 1);
}

TEST(MainLayoutPlan, ToolbarRowsAndRecordToolbar) {
  // Buttons counted from the left: the third, sixth, tenth and seventh.
  QVector<QSize> sizes(10, QSize(40, 30));
  sizes[9] = QSize(50, 30);
  const auto pos = layout::PlanToolbar(sizes, QPoint(48, 44), QPoint(152, 44), 600);
  EXPECT_EQ(pos[2], QPoint(192, 44));
  EXPECT_EQ(pos[5], QPoint(312, 44));
  EXPECT_EQ(pos[9], QPoint(545, 44));
  EXPECT_EQ(pos[6], QPoint(425, 44));
  const auto rec = layout::PlanRecordToolbar({QSize(20, 20), QSize(30, 20), QSize(10, 20)});
  EXPECT_EQ(rec, (QVector<QPoint>{QPoint(0, 1), QPoint(21, 1), QPoint(52, 1)}));
}

TEST(MainLayoutPlan, UnlockedTreeMakesRoomForTheAttributePanel) {
  layout::WindowInput in;
  in.width = 16000;
  in.height = 9000;
  in.p1 = QSizeF(4000, 1200);
  in.p3Width = 9000;
  in.statusBarHeight = 300;
  in.treeWidth = 3630;
  in.attrPanelHeight = 5880;
  in.locked = false;
  const auto plan = layout::PlanWindow(in);
  EXPECT_DOUBLE_EQ(plan.tree.height(), 9000 - 1200 - 300 - 40 - 5880);
  EXPECT_DOUBLE_EQ(plan.attrPanel.y(), 1235 + plan.tree.height() + 5);
  EXPECT_DOUBLE_EQ(plan.canvasFrame.width(), 16000 - 3630 - 30);
  in.width = 14685;
  EXPECT_DOUBLE_EQ(layout::PlanWindow(in).windowWidth, layout::kMinWindowWidthTwips);
}

// The auto-mode box of the attribute panel shows whichever mode it holds in
// full at the window's own size: its text field is as wide as every item.
TEST_F(LayoutTest, TheAutoModeBoxShowsEveryModeWhole) {
  window->show();
  window->attributePanel().show();  // as unlocking a bill type does
  QCoreApplication::processEvents();
  QComboBox* modes = window->attributePanel().autoModeCombo;
  ASSERT_EQ(modes->count(), 15);
  EXPECT_TRUE(window->attributePanel().rect().contains(
      QRect(modes->mapTo(&window->attributePanel(), QPoint(0, 0)), modes->size())));
  QStyleOptionComboBox option;
  option.initFrom(modes);
  option.editable = false;
  option.frame = modes->hasFrame();
  const QRect field = modes->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, modes);
  for (int i = 0; i < modes->count(); ++i) {
    const int needed = modes->fontMetrics().horizontalAdvance(modes->itemText(i)) + 2;
    EXPECT_GE(field.width(), needed) << modes->itemText(i).toStdString();
  }
}
