// The layout tools on the real main window: a grip drag stored in millimetres, unlocking onto the focused block
// and the attribute panel, clicked blocks made current, and the bars kept inside the canvas frame.
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "MouseGestures.h"
#include "designer/BlockView.h"
#include "designer/DesignerController.h"
#include "designer/Grips.h"
#include "designer/AttributePanel.h"
#include "designer/LayoutTools.h"
#include "billmodel/BillTemplateStore.h"
#include "WindowControls.h"

namespace {

class DesignerToolsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    const QString path = folder.file(QStringLiteral("data/mhpy_bill.pr2"));
    QFile::remove(path);
    QFile schema(QStringLiteral(MH_SOURCE_DIR "/schema/main_db.sql"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    auto db = mh::dao::Database::open(path, mh::dao::Database::OpenMode::Create);
    db->executeScript(QString::fromUtf8(schema.readAll()));
    db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称], PaperWidthMM, PaperHeightMM) "
                               "VALUES ('01-A', '收据', 210, 148)"));
    db->close();
    mh::BillTemplate tpl;
    tpl.code = QStringLiteral("01-A");
    for (const QRectF& r : {QRectF(20, 30, 40, 8), QRectF(80, 30, 40, 8)}) {
      mh::TemplateBlock b;
      b.setRectMm(r);
      b.fontPoints = 12;
      tpl.addBlock(b);
    }
    ASSERT_TRUE(mh::BillTemplateStore(path).saveBlocks(tpl).isEmpty());
  }

  // The bars' skin pictures at the sizes the program folder has them.
  void writeBarPictures() {
    const struct {
      const char* file;
      int width, height;
    } pictures[] = {{"possel.jpg", 400, 28}, {"posmove.jpg", 282, 28}, {"recov0.jpg", 81, 17}, {"recov1.jpg", 81, 17}};
    for (const auto& p : pictures) {
      QImage picture(p.width, p.height, QImage::Format_RGB32);
      picture.fill(Qt::gray);
      ASSERT_TRUE(picture.save(folder.file(QStringLiteral("skin/默认皮肤/AN/") + QString::fromLatin1(p.file)), "JPG"));
    }
  }

  void showWindow(const QSize& size) {
    writeBarPictures();
    ASSERT_TRUE(loadWindow());
    window->resize(size);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  void clickBlock(int n) {
    QWidget* block = window->designer().blockView(n);
    QTest::mouseClick(block, Qt::LeftButton, {}, QPoint(4, 4));
  }
};

TEST_F(DesignerToolsTest, DraggingABlockByItsGripStoresItsMillimetres) {
  ASSERT_TRUE(loadWindow());
  window->resize(1200, 800);
  window->show();
  window->openBill().locked = false;
  ASSERT_TRUE(window->designer().openBillType(QStringLiteral("01-A")));
  window->designer().blockGotFocus(2);
  ASSERT_FALSE(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move)->isHidden());

  const mh::Resolution res = mh::Resolution::screen();
  gestures::drag(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move), {4, 4}, {4 + 76, 4 + 38});
  const mh::TemplateBlock& b = window->openBill().tpl.block(2);
  EXPECT_NEAR(b.left.mm(), 80 + mh::Distance::fromPixelsX(76, res).mm(), 1e-4);
  EXPECT_NEAR(b.top.mm(), 30 + mh::Distance::fromPixelsY(38, res).mm(), 1e-4);
  EXPECT_EQ(b.width.mm(), 40);
  EXPECT_EQ(window->designer().blockView(2)->geometry().topLeft(),
            QPoint(b.left.wholePixelsX(res), b.top.wholePixelsY(res)));
  EXPECT_TRUE(window->designer().blocksDirty());
  EXPECT_FALSE(mh::testing::controlsOf(*window).undoButton()->isHidden());

  // Opening the bill type again forgets the undo.
  window->designer().setBlocksDirty(false);
  ASSERT_TRUE(window->designer().openBillType(QStringLiteral("01-A")));
  EXPECT_FALSE(window->layoutTools().undo().blockUndo().offered());
  EXPECT_TRUE(mh::testing::controlsOf(*window).undoButton()->isHidden());
}

TEST_F(DesignerToolsTest, UnlockingShowsTheDesignStateOnTheBlockThatHadTheFocus) {
  showWindow(QSize(1002, 611));
  ASSERT_TRUE(window->designer().openBillType(QStringLiteral("01-A")));
  ASSERT_TRUE(window->openBill().locked);
  clickBlock(1);
  mh::BlockView* block = window->designer().blockView(1);
  ASSERT_TRUE(block->hasFocus());
  ASSERT_FALSE(window->layoutTools().specialChars().strip()->isHidden());
  ASSERT_EQ(window->statusBar().panelText(mh::StatusPanel::Hint), QStringLiteral("Ctrl+回车输入多行文字"));

  QTest::mouseClick(mh::testing::controlsOf(*window).toolbarButton(mh::ToolbarCommand::Lock), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_FALSE(window->openBill().locked);
  EXPECT_TRUE(block->hasFocus());
  EXPECT_TRUE(block->isSelected());
  EXPECT_FALSE(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move)->isHidden());
  EXPECT_FALSE(mh::testing::controlsOf(*window).nudgeBar()->isHidden());
  EXPECT_TRUE(window->layoutTools().specialChars().strip()->isHidden());
  EXPECT_EQ(window->statusBar().panelText(mh::StatusPanel::Hint), QStringLiteral("票据右键显/隐【属性】"));
  EXPECT_EQ(window->attributePanel().fontSizeCombo->currentText(), QStringLiteral("12"));
}

// A click on a block view, one opened with the bill type or one the
// new-block command made, gives the designer's focus handling that block:
// it becomes current, is drawn focused and named in the status bar.
TEST_F(DesignerToolsTest, AClickedBlockViewIsTheDesignersCurrentBlock) {
  showWindow(QSize(1002, 611));
  window->openBill().locked = false;
  ASSERT_TRUE(window->designer().openBillType(QStringLiteral("01-A")));
  // The canvas in place of the welcome page, as the tree shows it.
  mh::testing::controlsOf(*window).welcomePicture()->hide();
  mh::testing::controlsOf(*window).billCanvas()->show();
  window->designer().addBlock(mh::BlockInsertion::Blank);
  ASSERT_EQ(window->designer().canvas().count(), 3);
  // Out from under the bars at the canvas's top left corner, where new
  // blocks appear, as the user moves it in the attribute panel.
  window->attributePanel().leftEdit->setText(QStringLiteral("60"));
  window->attributePanel().topEdit->setText(QStringLiteral("60"));
  ASSERT_DOUBLE_EQ(window->openBill().tpl.block(3).top.mm(), 60);
  for (int n : {2, 3, 1}) {
    ASSERT_EQ(QApplication::widgetAt(window->designer().blockView(n)->mapToGlobal(QPoint(4, 4))),
              window->designer().blockView(n));
    clickBlock(n);
    SCOPED_TRACE(n);
    EXPECT_EQ(window->designer().currentBlock(), n);
    EXPECT_EQ(window->designer().blockView(n)->backColor(), QColor(254, 254, 254));
    EXPECT_TRUE(window->statusBar().panelText(mh::StatusPanel::Current).startsWith(QStringLiteral("当前:01-A.%1").arg(n)));
    EXPECT_FALSE(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move)->isHidden());
  }
}

// The locked window needs no attribute panel; the one the unlocking shows
// holds the open bill and the block the unlocking gives the focus (the
// first), as one built at the opening would: the code, one entry per block,
// the block's own values; and its editors work on the blocks.
TEST_F(DesignerToolsTest, UnlockingShowsTheOpenBillInTheAttributePanel) {
  showWindow(QSize(1002, 611));
  ASSERT_TRUE(window->designer().openBillType(QStringLiteral("01-A")));
  clickBlock(2);
  EXPECT_EQ(window->designer().builtPanel(), nullptr);

  QTest::mouseClick(mh::testing::controlsOf(*window).toolbarButton(mh::ToolbarCommand::Lock), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_FALSE(window->openBill().locked);
  ASSERT_TRUE(window->attributePanelShown());
  mh::AttributePanel& panel = window->attributePanel();
  EXPECT_EQ(panel.billCodeEdit->text(), QStringLiteral("01-A"));
  EXPECT_EQ(panel.blockNumberCombo->count(), 2);
  EXPECT_EQ(panel.blockNumberCombo->currentText(), QStringLiteral("1"));
  EXPECT_EQ(panel.leftEdit->text(), QStringLiteral("20"));
  EXPECT_EQ(panel.topEdit->text(), QStringLiteral("30"));
  EXPECT_EQ(panel.widthEdit->text(), QStringLiteral("40"));
  EXPECT_EQ(panel.fontSizeCombo->currentText(), QStringLiteral("12"));
  // Filling the panel it was built with changed nothing in the template.
  EXPECT_FALSE(window->designer().blocksDirty());

  // The next block chosen in the panel's block chooser.
  QTest::keyClick(panel.blockNumberCombo, Qt::Key_Down);
  EXPECT_EQ(panel.blockNumberCombo->currentText(), QStringLiteral("2"));
  EXPECT_EQ(panel.leftEdit->text(), QStringLiteral("80"));
  panel.leftEdit->setText(QStringLiteral("85"));
  EXPECT_DOUBLE_EQ(window->openBill().tpl.block(2).left.mm(), 85);
  EXPECT_DOUBLE_EQ(window->openBill().tpl.block(1).left.mm(), 20);
}

// The first nudge offers the undo: the nudge bar stays where it is, so a
// second click at the same place runs the same nudge again (the bar moved
// right by the undo button's picture, and the second click of "→" moved the
// block down).
TEST_F(DesignerToolsTest, TheFirstNudgeLeavesTheNudgeBarWhereItWas) {
  showWindow(QSize(1002, 611));
  window->openBill().locked = false;
  ASSERT_TRUE(window->designer().openBillType(QStringLiteral("01-A")));
  mh::LayoutTools& tools = window->layoutTools();
  clickBlock(2);
  QTRY_VERIFY_WITH_TIMEOUT(!tools.placement().nudgeSlideTimer()->isActive(), 5000);
  QWidget* nudge = mh::testing::controlsOf(*window).nudgeBar();
  ASSERT_FALSE(nudge->isHidden());
  ASSERT_TRUE(mh::testing::controlsOf(*window).undoButton()->isHidden());
  auto* right = nudge->findChild<QLabel*>(QStringLiteral("nudgeButton(4)"));
  ASSERT_TRUE(right);
  const QPoint click = right->mapTo(window.get(), QPoint(3, 3));
  const QPoint barBefore = nudge->pos();
  const double left = window->openBill().tpl.block(2).left.mm();
  const double top = window->openBill().tpl.block(2).top.mm();

  QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_FALSE(mh::testing::controlsOf(*window).undoButton()->isHidden());
  EXPECT_EQ(nudge->pos(), barBefore);
  // The same place of the window again: the same button, one more step right.
  QWidget* under = window->childAt(click);
  ASSERT_TRUE(under);
  EXPECT_EQ(under->objectName(), QStringLiteral("nudgeButton(4)"));
  QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window.get(), click));
  EXPECT_GT(window->openBill().tpl.block(2).left.mm(), left);
  EXPECT_EQ(window->openBill().tpl.block(2).top.mm(), top);
}

TEST_F(DesignerToolsTest, BarsStayInsideTheCanvasFrameAtEveryWindowSize) {
  showWindow(QSize(1002, 611));
  window->openBill().locked = false;
  ASSERT_TRUE(window->designer().openBillType(QStringLiteral("01-A")));
  mh::LayoutTools& tools = window->layoutTools();
  auto settle = [&] {
    QTRY_VERIFY_WITH_TIMEOUT(!tools.placement().nudgeSlideTimer()->isActive() && !tools.placement().alignSlideTimer()->isActive(), 5000);
  };
  // Shown bars lie wholly inside the frame and none covers another.
  auto expectInFrame = [&](const char* when) {
    const QRect frame = mh::testing::controlsOf(*window).canvasFrame()->rect();
    QList<QWidget*> shown;
    for (QWidget* bar : {static_cast<QWidget*>(mh::testing::controlsOf(*window).alignBar()), static_cast<QWidget*>(mh::testing::controlsOf(*window).nudgeBar()),
                         static_cast<QWidget*>(mh::testing::controlsOf(*window).undoButton())}) {
      if (bar->isHidden()) continue;
      EXPECT_TRUE(frame.contains(bar->geometry()))
          << when << ": " << bar->objectName().toStdString() << " at " << bar->x() << "," << bar->y() << " "
          << bar->width() << "x" << bar->height() << " in a frame " << frame.width() << "x" << frame.height();
      for (QWidget* other : shown) EXPECT_FALSE(bar->geometry().intersects(other->geometry())) << when;
      shown << bar;
    }
    // The undo button stands in the bars' row 3 pixels left of the nudge
    // bar; only where the alignment bar leaves no room there, under the
    // alignment bar's right end. Never under the nudge bar, over the blocks
    // at the paper's top left.
    const QWidget* undo = mh::testing::controlsOf(*window).undoButton();
    const QWidget* nudge = mh::testing::controlsOf(*window).nudgeBar();
    const QWidget* align = mh::testing::controlsOf(*window).alignBar();
    if (!undo->isHidden() && !nudge->isHidden()) {
      if (align->isHidden() || align->x() - 2 - nudge->width() - 3 - undo->width() >= 0) {
        EXPECT_EQ(undo->y(), nudge->y()) << when;
        EXPECT_EQ(undo->geometry().right() + 1 + 3, nudge->x()) << when;
      } else {
        EXPECT_EQ(undo->geometry().right(), align->geometry().right()) << when;
        EXPECT_EQ(undo->y(), align->geometry().bottom() + 3) << when;
      }
    }
  };

  for (const QSize& size : {QSize(1002, 611), QSize(1600, 1000), QSize(1002, 611)}) {
    window->resize(size);
    QApplication::processEvents();
    expectInFrame("after the resize");
    clickBlock(2);
    settle();
    ASSERT_FALSE(mh::testing::controlsOf(*window).nudgeBar()->isHidden());
    expectInFrame("nudge bar slid in");

    auto* right = mh::testing::controlsOf(*window).nudgeBar()->findChild<QLabel*>(QStringLiteral("nudgeButton(4)"));
    ASSERT_TRUE(right);
    QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_FALSE(mh::testing::controlsOf(*window).undoButton()->isHidden());
    expectInFrame("after a nudge");

    // A rectangle around both blocks brings the alignment bar in as well.
    gestures::drag(mh::testing::controlsOf(*window).billCanvas(), {40, 60}, {520, 200}, Qt::ControlModifier);
    settle();
    ASSERT_FALSE(mh::testing::controlsOf(*window).alignBar()->isHidden());
    expectInFrame("alignment bar slid in");
  }
}

}  // namespace
