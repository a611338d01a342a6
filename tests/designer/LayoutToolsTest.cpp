// The layout tools on the real main window: its canvas, block views, grips
// and bars, driven by QTest mouse events. Expected places are millimetres
// worked out by hand at the offscreen screen's 96 dpi (96 px = 25.4 mm).
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "AlignTools.h"
#include "DesignerFixture.h"
#include "Grips.h"
#include "LayoutTools.h"
#include "Rulers.h"
#include "platform/PictureBox.h"
#include "WindowControls.h"

using namespace mh;

namespace {

constexpr double kMmTolerance = 1e-3;

class LayoutToolsTest : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    addBill("P01", 210, 148);
    for (int n = 1; n <= 4; ++n) addBlock("P01", n, 10 * n, 10);
    ASSERT_TRUE(open("P01"));
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_EQ(Resolution::screen().dpiX, 96.0) << "the expected millimetres assume 96 dpi";
  }

  // Puts block n at rect (millimetres), as stored.
  void place(int n, const QRectF& mm) {
    tpl().block(n).setRectMm(mm);
    designer().placeBlock(n);
  }
  QWidget* canvas() { return mh::testing::controlsOf(*window).billCanvas(); }
  LayoutTools& tools() { return window->layoutTools(); }

  // A press at from, one move to to and a release there, with modifiers held
  // throughout, as the pointer goes over widget w.
  static void drag(QWidget* w, QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mousePress(w, Qt::LeftButton, mods, from);
    QTest::mouseEvent(QTest::MouseMove, w, Qt::NoButton, mods, to);
    QTest::mouseRelease(w, Qt::LeftButton, mods, to);
  }
  QLabel* alignButton(AlignCommand command) {
    return mh::testing::controlsOf(*window).alignBar()->findChild<QLabel*>(QStringLiteral("alignButton(%1)").arg(int(command)));
  }
};

TEST_F(LayoutToolsTest, DraggingAGripStoresMillimetresAndTheUndoPutsThemBack) {
  place(2, QRectF(40, 30, 50, 10));
  designer().focusBlock(2);
  ASSERT_FALSE(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move)->isHidden());

  // Grip 0 dragged 48 px right and 24 px down moves the block 12.7 by 6.35 mm.
  drag(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move), {4, 4}, {4 + 48, 4 + 24});
  EXPECT_NEAR(tpl().block(2).left.mm(), 52.7, kMmTolerance);
  EXPECT_NEAR(tpl().block(2).top.mm(), 36.35, kMmTolerance);
  EXPECT_NEAR(tpl().block(2).width.mm(), 50, kMmTolerance);
  EXPECT_NEAR(tpl().block(2).height.mm(), 10, kMmTolerance);
  // 52.7 mm = 199.18 px, 36.35 mm = 137.39 px.
  EXPECT_EQ(view(2)->pos(), QPoint(199, 137));
  EXPECT_TRUE(designer().blocksDirty());
  EXPECT_FALSE(mh::testing::controlsOf(*window).undoButton()->isHidden());

  // Grip 5 (bottom right) dragged far up and left: the block shrinks to
  // nothing, never below; the grip stays under the pointer, past grip 0,
  // which stays where it was, with the grips between them halfway.
  const QPoint corner0 = mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move)->pos();
  const QPoint corner5 = mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::BottomRight)->pos();
  drag(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::BottomRight), {4, 4}, {-400, -300});
  EXPECT_EQ(tpl().block(2).width.mm(), 0);
  EXPECT_EQ(tpl().block(2).height.mm(), 0);
  EXPECT_EQ(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::BottomRight)->pos(), corner5 + QPoint(-404, -304));
  EXPECT_EQ(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move)->pos(), corner0);
  EXPECT_EQ(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::BottomLeft)->pos(), QPoint(corner0.x(), corner5.y() - 304));
  EXPECT_EQ(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::TopRight)->pos(), QPoint(corner5.x() - 404, corner0.y()));
  EXPECT_NEAR(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Bottom)->x(), (corner0.x() + corner5.x() - 404) / 2.0, 0.5);

  // The undo button restores the rectangle before the last drag; a second click warns.
  QTest::mouseClick(mh::testing::controlsOf(*window).undoButton(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_NEAR(tpl().block(2).left.mm(), 52.7, kMmTolerance);
  EXPECT_NEAR(tpl().block(2).width.mm(), 50, kMmTolerance);
  EXPECT_NEAR(tpl().block(2).height.mm(), 10, kMmTolerance);
  EXPECT_EQ(designer().currentBlock(), 2);
  QTest::mouseClick(mh::testing::controlsOf(*window).undoButton(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(script->messages(), QStringList{BlockUndo::nothingToRestoreText()});
  EXPECT_NEAR(tpl().block(2).width.mm(), 50, kMmTolerance);

  // A block dragged far off the paper keeps its corner on it; its grip 0
  // follows the pointer all the same, the others keep the block's size.
  designer().focusBlock(2);
  const QPoint moved0 = mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move)->pos();
  const QPoint moved5 = mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::BottomRight)->pos();
  drag(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move), {4, 4}, {-2000, -2000});
  EXPECT_EQ(tpl().block(2).rectMm().topLeft(), QPointF(0, 0));
  EXPECT_EQ(view(2)->pos(), QPoint(0, 0));
  EXPECT_EQ(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move)->pos(), moved0 + QPoint(-2004, -2004));
  EXPECT_EQ(mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::BottomRight)->pos(), moved5 + QPoint(-2004, -2004));
}

TEST_F(LayoutToolsTest, RectangleSelectionThenAlignment) {
  place(1, QRectF(10, 10, 15, 5));
  place(2, QRectF(30, 20, 15, 5));
  place(3, QRectF(60, 15, 15, 5));
  place(4, QRectF(150, 100, 15, 5));

  // A Ctrl-drag up and left over the first three (96..384 px = 25.4..101.6 mm
  // across holds a corner of each; block 4 starts at 567 px).
  drag(canvas(), {384, 192}, {24, 24}, Qt::ControlModifier);
  EXPECT_EQ(designer().selectedBlocks(), QVector<int>({1, 2, 3}));
  EXPECT_TRUE(mh::testing::controlsOf(*window).rubberBand()->isHidden());
  ASSERT_FALSE(mh::testing::controlsOf(*window).alignBar()->isHidden());
  EXPECT_TRUE(tools().placement().alignSlideTimer()->isActive());
  EXPECT_EQ(tools().bars().alignReference().items(), QStringList({"第1块:1", "第2块:2", "第3块:3"}));

  // The bar's buttons were made when it showed: ten equal ones across it.
  QLabel* top = alignButton(AlignCommand::Top);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->width(), mh::testing::controlsOf(*window).alignBar()->width() / 10);
  QStringList tips;
  for (int i = 0; i < 3; ++i) tips << alignButton(AlignCommand(i))->toolTip();
  EXPECT_EQ(tips, (QStringList{"顶部对齐", "中间对齐", "询问对齐"}));
  QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(5, 5));
  // Block 1's top, 10 mm = 37.80 px, rounds to the line 38 px = 10.054167 mm,
  // where all three go, block 1 too.
  for (int n : {1, 2, 3}) EXPECT_NEAR(tpl().block(n).top.mm(), 10.0541667, kMmTolerance) << n;
  EXPECT_NEAR(tpl().block(4).top.mm(), 100, kMmTolerance);
  EXPECT_EQ(view(2)->y(), 38);
  EXPECT_TRUE(designer().blocksDirty());

  // Equal widths from the block chosen as the reference (the third item: block 3).
  place(3, QRectF(60, 10, 33, 5));
  struct ChoosesThirdItem : AlignReferencePresenter {
    void present(AlignReferenceController& c) override {
      c.choose(2);
      c.confirm();
    }
  } choosesThird;
  tools().bars().setAlignReferencePresenter(&choosesThird);
  QTest::mouseClick(alignButton(AlignCommand::SameWidth), Qt::LeftButton, {}, QPoint(5, 5));
  tools().bars().setAlignReferencePresenter(nullptr);
  for (int n : {1, 2}) EXPECT_NEAR(tpl().block(n).width.mm(), 33, kMmTolerance) << n;
  EXPECT_NEAR(tpl().block(4).width.mm(), 15, kMmTolerance);

  // Two blocks cannot be spread: refused with its warning, nothing moves.
  drag(canvas(), {24, 24}, {144, 96}, Qt::ControlModifier);  // 6.35..38.1 mm: blocks 1 and 2
  ASSERT_EQ(designer().selectedBlocks(), QVector<int>({1, 2}));
  QTest::mouseClick(alignButton(AlignCommand::SpreadAcross), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(script->messages().last(), SpreadRefusalText());
  EXPECT_NEAR(tpl().block(2).left.mm(), 30, kMmTolerance);

  // A rectangle that catches nothing hides the bars.
  drag(canvas(), {700, 10}, {790, 30}, Qt::ControlModifier);
  EXPECT_TRUE(designer().selectedBlocks().isEmpty());
  EXPECT_TRUE(mh::testing::controlsOf(*window).alignBar()->isHidden());
  EXPECT_TRUE(mh::testing::controlsOf(*window).nudgeBar()->isHidden());
  EXPECT_TRUE(mh::testing::controlsOf(*window).undoButton()->isHidden());

  // A rectangle that catches blocks again offers the undo of the last change
  // (the refused spread) with the bars.
  drag(canvas(), {24, 24}, {144, 96}, Qt::ControlModifier);
  EXPECT_FALSE(mh::testing::controlsOf(*window).undoButton()->isHidden());
  EXPECT_TRUE(tools().undo().blockUndo().offered());
}

TEST_F(LayoutToolsTest, DrawingDoubleClickAndRightClick) {
  // Ctrl+Alt-drag from lower right to upper left: the press point is the corner.
  drag(canvas(), {192, 144}, {96, 96}, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_EQ(tpl().count(), 5);
  EXPECT_EQ(designer().currentBlock(), 5);
  EXPECT_NEAR(tpl().block(5).left.mm(), 50.8, kMmTolerance);
  EXPECT_NEAR(tpl().block(5).top.mm(), 38.1, kMmTolerance);
  EXPECT_NEAR(tpl().block(5).width.mm(), 25.4, kMmTolerance);
  EXPECT_NEAR(tpl().block(5).height.mm(), 12.7, kMmTolerance);
  EXPECT_EQ(view(5)->geometry(), QRect(192, 144, 96, 48));

  // Alt alone draws as well.
  drag(canvas(), {12, 12}, {60, 36}, Qt::AltModifier);
  ASSERT_EQ(tpl().count(), 6);
  EXPECT_NEAR(tpl().block(6).left.mm(), 3.175, kMmTolerance);

  // A plain drag draws nothing.
  drag(canvas(), {300, 300}, {400, 400});
  EXPECT_EQ(tpl().count(), 6);

  // A double click adds a block at the pointer.
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(288, 192));
  QTest::mouseDClick(canvas(), Qt::LeftButton, {}, QPoint(288, 192));
  ASSERT_EQ(tpl().count(), 7);
  EXPECT_NEAR(tpl().block(7).left.mm(), 76.2, kMmTolerance);
  EXPECT_NEAR(tpl().block(7).top.mm(), 50.8, kMmTolerance);

  // Right click locks, once the new blocks are saved (refused here: it stays
  // unlocked); locked, a drag pans the bill and a double click brings it home.
  QTest::mouseClick(canvas(), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_FALSE(window->openBill().locked);
  EXPECT_TRUE(script->messages().last().startsWith(QStringLiteral("请先保存字块")));
  designer().setBlocksDirty(false);
  QTest::mouseClick(canvas(), Qt::RightButton, {}, QPoint(5, 5));
  ASSERT_TRUE(window->openBill().locked);
  const QPoint home(kCanvasHomeX, kCanvasHomeY);
  ASSERT_EQ(canvas()->pos(), home);
  drag(canvas(), {100, 100}, {148, 76});
  EXPECT_EQ(canvas()->pos(), home + QPoint(48, -24));
  EXPECT_EQ(tpl().count(), 7);
  QTest::mouseDClick(canvas(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(canvas()->pos(), home);
  EXPECT_EQ(tpl().count(), 7);
}

// A right click in the middle of a Ctrl- or Ctrl+Alt-drag locks the bill:
// the band of the gesture goes with the other layout tools, and the release
// that follows neither selects nor draws on the locked bill.
TEST_F(LayoutToolsTest, LockingInTheMiddleOfADragEndsIt) {
  const struct {
    const char* gesture;
    Qt::KeyboardModifiers keys;
  } cases[] = {{"rubber band", Qt::ControlModifier}, {"drawing", Qt::ControlModifier | Qt::AltModifier}};
  QWidget* band = mh::testing::controlsOf(*window).rubberBand();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gesture);
    ASSERT_FALSE(window->openBill().locked);
    QTest::mousePress(canvas(), Qt::LeftButton, c.keys, QPoint(20, 20));
    QTest::mouseEvent(QTest::MouseMove, canvas(), Qt::NoButton, c.keys, QPoint(300, 120));
    ASSERT_FALSE(band->isHidden());
    QTest::mouseClick(canvas(), Qt::RightButton, {}, QPoint(300, 120));
    ASSERT_TRUE(window->openBill().locked);
    EXPECT_TRUE(band->isHidden());
    QTest::mouseRelease(canvas(), Qt::LeftButton, c.keys, QPoint(300, 120));
    EXPECT_TRUE(band->isHidden());
    EXPECT_EQ(tpl().count(), 4);
    EXPECT_TRUE(mh::testing::controlsOf(*window).alignBar()->isHidden());
    // The canvas back home and unlocked again for the next gesture.
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(canvas(), Qt::RightButton, {}, QPoint(5, 5));
  }
}

// A right click while a grip drag runs is part of that drag: it starts no
// drag of its own and takes no undo point, so the undo takes the whole drag
// back (the second point held the block where the drag had put it, and the
// undo said there was nothing to restore).
TEST_F(LayoutToolsTest, ARightClickDuringAGripDragKeepsTheDragsUndo) {
  place(2, QRectF(40, 30, 50, 10));
  designer().focusBlock(2);
  QWidget* grip = mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move);
  QTest::mousePress(grip, Qt::LeftButton, {}, {4, 4});
  QTest::mouseEvent(QTest::MouseMove, grip, Qt::NoButton, {}, {4 + 48, 4 + 24});
  ASSERT_NEAR(tpl().block(2).left.mm(), 52.7, kMmTolerance);  // 48 px = 12.7 mm
  QTest::mousePress(grip, Qt::RightButton, {}, {4 + 48, 4 + 24});
  QTest::mouseRelease(grip, Qt::RightButton, {}, {4 + 48, 4 + 24});
  QTest::mouseRelease(grip, Qt::LeftButton, {}, {4 + 48, 4 + 24});
  ASSERT_FALSE(mh::testing::controlsOf(*window).undoButton()->isHidden());

  QTest::mouseClick(mh::testing::controlsOf(*window).undoButton(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(script->messages().isEmpty()) << script->messages().join('|').toStdString();
  EXPECT_EQ(tpl().block(2).rectMm(), QRectF(40, 30, 50, 10));
}

// Refused, the lock that a right click asks for leaves no gesture running:
// the band goes before the question, a Ctrl move draws none, and the
// release selects nothing.
TEST_F(LayoutToolsTest, ARightClickEndsTheBandAlsoWhenTheLockIsRefused) {
  designer().focusBlock(4);
  designer().setBlocksDirty(true);
  QWidget* band = mh::testing::controlsOf(*window).rubberBand();
  QTest::mousePress(canvas(), Qt::LeftButton, Qt::ControlModifier, QPoint(20, 20));
  QTest::mouseEvent(QTest::MouseMove, canvas(), Qt::NoButton, Qt::ControlModifier, QPoint(300, 120));
  ASSERT_FALSE(band->isHidden());
  script->answers.enqueue(Dialogs::Answer::No);
  bool bandShownAtTheQuestion = true;
  script->whileShown = [&](const ScriptedDialogs::Shown&) { bandShownAtTheQuestion = !band->isHidden(); };
  QTest::mouseClick(canvas(), Qt::RightButton, Qt::ControlModifier, QPoint(300, 120));
  script->whileShown = nullptr;
  ASSERT_EQ(script->messages(), QStringList{QStringLiteral("请先保存字块，才能锁定！\r\n您现在就要保存吗？")});
  ASSERT_FALSE(window->openBill().locked);
  EXPECT_FALSE(bandShownAtTheQuestion);
  EXPECT_TRUE(band->isHidden());
  QTest::mouseEvent(QTest::MouseMove, canvas(), Qt::NoButton, Qt::ControlModifier, QPoint(320, 140));
  EXPECT_TRUE(band->isHidden());
  QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::ControlModifier, QPoint(320, 140));
  EXPECT_TRUE(band->isHidden());
  EXPECT_EQ(designer().selectedBlocks(), QVector<int>{4});

  // The next Ctrl-drag selects as ever (blocks 1 to 3 at 10..30 mm across).
  drag(canvas(), {24, 24}, {144, 96}, Qt::ControlModifier);
  EXPECT_EQ(designer().selectedBlocks(), QVector<int>({1, 2, 3}));
}

// An empty photo box shows a dashed frame with its notice under its block,
// also after a nudge and the undo put the block back.
TEST_F(LayoutToolsTest, AnEmptyPhotoBoxKeepsItsDashedFrameThroughANudgeAndTheUndo) {
  addBill("P02", 210, 148);
  addBlock("P02", 1, 20, 10);
  addBlock("P02", 2, 20, 30, "F/1/20261213120000111111");  // 20 mm = 75.59 px wide: a box of 76 x 76
  ASSERT_TRUE(open("P02"));
  PictureBox* box = designer().canvas().photoBox(1);
  ASSERT_NE(box, nullptr);
  const auto expectFramed = [&](const char* when) {
    const QImage shown = box->image();
    ASSERT_EQ(shown.size(), QSize(76, 76)) << when;
    for (int x : {0, 75}) {  // dashes down the left and right edges
      int dark = 0;
      for (int y = 30; y < 70; ++y) dark += QColor(shown.pixel(x, y)).lightness() < 200;
      EXPECT_GT(dark, 10) << when << ", x " << x;
    }
    EXPECT_EQ(QColor(shown.pixel(40, 60)), QColor(Qt::white)) << when;
    int ink = 0;  // the notice along the top
    for (int y = 2; y < 20; ++y)
      for (int x = 2; x < 74; ++x) ink += QColor(shown.pixel(x, y)).lightness() < 128;
    EXPECT_GT(ink, 20) << when;
  };
  expectFramed("opened");

  designer().focusBlock(2);
  auto* right = mh::testing::controlsOf(*window).nudgeBar()->findChild<QLabel*>(QStringLiteral("nudgeButton(4)"));
  ASSERT_NE(right, nullptr);
  QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_NEAR(tpl().block(2).left.mm(), 21, kMmTolerance);
  expectFramed("nudged");
  QTest::mouseClick(mh::testing::controlsOf(*window).undoButton(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_NEAR(tpl().block(2).left.mm(), 20, kMmTolerance);
  expectFramed("undone");
}

TEST_F(LayoutToolsTest, SpecialCharacterAndColourGoToTheCurrentBlock) {
  // Locked, the block with the focus shows the special-character strip.
  window->openBill().locked = true;
  designer().focusBlock(1);
  QLabel* strip = tools().specialChars().strip();
  ASSERT_FALSE(strip->isHidden());
  QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(230, 5));  // right of the strip: nothing
  EXPECT_EQ(view(1)->text(), QString());
  EXPECT_FALSE(strip->isHidden());
  QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(view(1)->text(), QStringLiteral("￥"));
  EXPECT_TRUE(strip->isHidden());

  // Unlocked, a press on the colour strip's left end gives the block red (255).
  // The strip lies in the attribute panel, which the unlocking shows.
  window->openBill().locked = false;
  panel().show();
  designer().focusBlock(2);
  QTest::mousePress(tools().colours().strip(), Qt::LeftButton, {}, QPoint(0, 5));
  EXPECT_EQ(tpl().block(2).textColor, 255u);
  EXPECT_EQ(panel().textColourLabel->text(), QStringLiteral("255"));
  EXPECT_EQ(tpl().block(1).textColor, 0u);
}

}  // namespace
