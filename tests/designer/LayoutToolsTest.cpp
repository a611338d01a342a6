#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "AlignTools.h"
#include "FrmAlignWH.h"
#include "Grips.h"
#include "LayoutTools.h"
#include "MouseGestures.h"
#include "PixelRects.h"
#include "DesignerCanvas.h"
#include "Rulers.h"
#include "common/Units.h"
#include "billmodel/BillTemplate.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"

namespace {

using gestures::drag;
using gestures::send;

// A designer stand-in: one plain widget per block, placed from the template.
class StandInDesigner : public mh::DesignerCanvas {
 public:
  StandInDesigner() { tpl_.code = QStringLiteral("P01"); }

  int add(const QRectF& mm, bool photo = false) {
    mh::TemplateBlock b;
    b.setRectMm(mm);
    if (photo) b.autoMode = QStringLiteral("F/1/20240101123456");
    const int n = tpl_.addBlock(b);
    views.append(new QWidget(canvas));
    views.last()->show();
    blockMoved(n);
    return n;
  }

  mh::BillTemplate& tpl() override { return tpl_; }
  bool locked() const override { return lockedState; }
  int currentBlock() const override { return current; }
  QVector<int> selectedBlocks() const override { return selected; }
  void setBandSelected(int n, bool on) override {
    selected.removeAll(n);
    if (on) selected.append(n);
    std::sort(selected.begin(), selected.end());
  }
  void selectOnly(int n) override { selected = n > 0 ? QVector<int>{n} : QVector<int>{}; }
  void blockMoved(int n) override {
    const mh::Resolution res = mh::Resolution::screen();
    const mh::TemplateBlock& b = tpl_.block(n);
    views[n - 1]->setGeometry(b.left.wholePixelsX(res), b.top.wholePixelsY(res), b.width.wholePixelsX(res),
                              b.height.wholePixelsY(res));
  }
  void blockRedrawn(int) override {}
  void markDirty() override { dirty = true; }
  void focusBlock(int n) override { focused = n; }
  void repaintStoredPhoto(int n) override { photoRepaints.append(n); }
  void insertAtCaret(int n, const QString& text) override { inserted.append(QStringLiteral("%1:%2").arg(n).arg(text)); }
  QRectF paperMm() const override { return QRectF(0, 0, 210, 148); }

  bool lockedState = false;
  int current = 0;
  QVector<int> selected;
  bool dirty = false;
  int focused = 0;
  QVector<int> photoRepaints;
  QStringList inserted;
  QVector<QWidget*> views;
  QWidget* canvas = nullptr;

 private:
  mh::BillTemplate tpl_;
};

class LayoutToolsTest : public ::testing::Test {
 protected:
  LayoutToolsTest() {
    frame.resize(900, 700);
    canvas = new mh::PictureBox(&frame);
    canvas->setGeometry(mh::kCanvasHomeX, mh::kCanvasHomeY, 800, 560);
    designer.canvas = canvas;
    band = new QFrame(canvas);
    band->hide();
    auto bar = [this](QSize size) {
      auto* box = new mh::PictureBox(&frame);
      box->resize(size);
      box->hide();
      return box;
    };
    alignBar = bar({300, 30});
    nudgeBar = bar({284, 30});
    undoButton = bar({80, 17});
    grips = new mh::GripSet(canvas, &frame, [this] {
      const int n = designer.current;
      return mh::GripSet::Block{n > 0 ? designer.views[n - 1]->geometry() : QRect(), n};
    });
    tools = std::make_unique<mh::LayoutTools>(
        designer, mh::LayoutTools::Widgets{&frame, &frame, canvas, band, alignBar, nudgeBar, undoButton, grips},
        mh::LayoutTools::Hooks{[this](int index) { dispatched(index); }, [this](bool v) { grips->ShowGrips(v); },
                               [](const QString& f) { return f; }, {}});
    frame.show();
  }

  // The toolbar's new-block command: a block of 20 x 8 mm near the corner, made current.
  void dispatched(int index) {
    commands.append(index);
    if (index == 3) designer.current = designer.add(QRectF(2, 2, 20, 8));
  }

  mh::PictureBox frame;
  mh::PictureBox* canvas = nullptr;
  QFrame* band = nullptr;
  mh::PictureBox* alignBar = nullptr;
  mh::PictureBox* nudgeBar = nullptr;
  mh::PictureBox* undoButton = nullptr;
  mh::GripSet* grips = nullptr;
  StandInDesigner designer;
  std::unique_ptr<mh::LayoutTools> tools;
  QVector<int> commands;
  mh::DialogScript script;
};

TEST_F(LayoutToolsTest, DraggingAGripStoresMillimetresAndTheUndoPutsThemBack) {
  designer.add(QRectF(10, 10, 30, 8));
  const int n = designer.add(QRectF(40, 30, 50, 10));
  designer.current = n;
  grips->ShowGrips(true);
  const mh::Resolution res = mh::Resolution::screen();
  const QRectF before = designer.tpl().block(n).rectMm();

  // Grip 0 dragged 38 pixels right and 19 down moves the block by as many millimetres' worth.
  drag(grips->grip(0), {4, 4}, {42, 23});
  const QRectF moved = designer.tpl().block(n).rectMm();
  EXPECT_NEAR(moved.left() - before.left(), mh::Distance::fromPixelsX(38, res).mm(), 1e-4);
  EXPECT_NEAR(moved.top() - before.top(), mh::Distance::fromPixelsY(19, res).mm(), 1e-4);
  EXPECT_EQ(moved.size(), before.size());
  EXPECT_EQ(designer.views[n - 1]->pos(), QPoint(designer.tpl().block(n).left.wholePixelsX(res),
                                                 designer.tpl().block(n).top.wholePixelsY(res)));
  EXPECT_TRUE(designer.dirty);
  EXPECT_TRUE(designer.photoRepaints.isEmpty()) << "a block without a photo needs no database work";
  EXPECT_FALSE(undoButton->isHidden());

  // Grip 5 dragged far up and left: the block shrinks to nothing, never below.
  drag(grips->grip(5), {4, 4}, {-400, -300});
  EXPECT_EQ(designer.tpl().block(n).width.mm(), 0);
  EXPECT_EQ(designer.tpl().block(n).height.mm(), 0);

  // The undo restores the rectangle before the last drag; a second one warns.
  tools->undoClicked();
  EXPECT_EQ(designer.tpl().block(n).rectMm(), moved);
  EXPECT_EQ(designer.focused, n);
  tools->undoClicked();
  EXPECT_EQ(script->messages(), QStringList{mh::BlockUndo::nothingToRestoreText()});
  EXPECT_EQ(designer.tpl().block(n).rectMm(), moved);

  // A block dragged far off the paper keeps its corner on it.
  grips->ShowGrips(true);
  drag(grips->grip(0), {4, 4}, {-2000, -2000});
  EXPECT_EQ(designer.tpl().block(n).rectMm().topLeft(), QPointF(0, 0));
}

TEST_F(LayoutToolsTest, ReleasingAGripOfAPhotoBlockRepaintsItsPhoto) {
  designer.current = designer.add(QRectF(40, 30, 50, 10), true);
  grips->ShowGrips(true);
  drag(grips->grip(4), {4, 4}, {4, 4});
  EXPECT_EQ(designer.photoRepaints, QVector<int>{1});
}

TEST_F(LayoutToolsTest, RectangleSelectionThenAlignment) {
  const mh::Resolution res = mh::Resolution::screen();
  auto px = [&](double x, double y, double w, double h) { return MmRectOfPixels(x, y, w, h, res); };
  designer.add(px(50, 40, 60, 20));
  designer.add(px(150, 80, 60, 20));
  designer.add(px(300, 60, 60, 20));
  designer.add(px(600, 400, 60, 20));

  // A Ctrl-drag up and left over the first three.
  drag(canvas, {400, 200}, {30, 30}, Qt::ControlModifier);
  EXPECT_EQ(designer.selected, QVector<int>({1, 2, 3}));
  EXPECT_TRUE(band->isHidden());
  EXPECT_FALSE(alignBar->isHidden());
  EXPECT_TRUE(tools->alignSlideTimer()->isActive());
  EXPECT_EQ(tools->alignReference().items(), QStringList({"第1块:1", "第2块:2", "第3块:3"}));

  tools->alignCommand(int(mh::AlignCommand::Top));
  for (int n : {1, 2, 3}) EXPECT_NEAR(designer.tpl().block(n).top.pixelsY(res), 40, 1e-3) << n;
  EXPECT_NEAR(designer.tpl().block(4).top.pixelsY(res), 400, 1e-3);
  EXPECT_TRUE(designer.dirty);

  // Equal widths from the block chosen in the reference dialog.
  designer.tpl().block(3).width = mh::Distance::fromMm(33);
  mh::SetAlignReferencePresenter([](mh::AlignReferenceController& c) {
    c.choose(2);
    c.confirm();
  });
  tools->alignCommand(int(mh::AlignCommand::SameWidth));
  mh::SetAlignReferencePresenter({});
  for (int n : {1, 2}) EXPECT_EQ(designer.tpl().block(n).width.mm(), 33);

  // A spread of two blocks is refused with its warning.
  designer.selected = {1, 2};
  tools->alignCommand(int(mh::AlignCommand::SpreadAcross));
  EXPECT_EQ(script->messages().last(), mh::SpreadRefusalText());

  // A rectangle that catches nothing hides the bars.
  drag(canvas, {700, 10}, {790, 30}, Qt::ControlModifier);
  EXPECT_TRUE(designer.selected.isEmpty());
  EXPECT_TRUE(alignBar->isHidden());
  EXPECT_TRUE(nudgeBar->isHidden());
  EXPECT_TRUE(undoButton->isHidden());
}

// The bars' buttons are made when a bar first shows (the window starts
// without them); a click on one runs its command.
TEST_F(LayoutToolsTest, BarButtonsAppearWithTheBarAndAClickRunsTheirCommand) {
  const mh::Resolution res = mh::Resolution::screen();
  auto px = [&](double x, double y, double w, double h) { return MmRectOfPixels(x, y, w, h, res); };
  designer.add(px(50, 40, 60, 20));
  designer.add(px(150, 80, 60, 20));
  EXPECT_TRUE(alignBar->findChildren<QLabel*>().isEmpty());
  EXPECT_TRUE(nudgeBar->findChildren<QLabel*>().isEmpty());

  drag(canvas, {300, 200}, {30, 30}, Qt::ControlModifier);
  ASSERT_FALSE(alignBar->isHidden());
  const QList<QLabel*> buttons = alignBar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(buttons.size(), 10);
  for (QLabel* b : buttons) EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
  // Ten equal buttons across the bar's 300 pixels.
  auto* top = alignBar->findChild<QLabel*>(QStringLiteral("lblDQ(%1)").arg(int(mh::AlignCommand::Top)));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->geometry(), QRect(30 * int(mh::AlignCommand::Top), 0, 30, 30));

  QTest::mouseClick(top, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  for (int n : {1, 2}) EXPECT_NEAR(designer.tpl().block(n).top.pixelsY(res), 40, 1e-3) << n;
  EXPECT_TRUE(designer.dirty);
}

TEST_F(LayoutToolsTest, DrawingDoubleClickAndRightClick) {
  const mh::Resolution res = mh::Resolution::screen();

  // Ctrl+Alt-drag from lower right to upper left: the press point is the corner.
  drag(canvas, {200, 150}, {120, 110}, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_EQ(designer.tpl().count(), 1);
  const mh::TemplateBlock& drawn = designer.tpl().block(1);
  EXPECT_EQ(drawn.left.wholePixelsX(res), 200);
  EXPECT_EQ(drawn.top.wholePixelsY(res), 150);
  EXPECT_EQ(drawn.width.wholePixelsX(res), 80);
  EXPECT_EQ(drawn.height.wholePixelsY(res), 40);

  // Alt alone draws as well.
  drag(canvas, {10, 10}, {50, 30}, Qt::AltModifier);
  EXPECT_EQ(designer.tpl().count(), 2);

  // A double click adds a block at the pointer.
  send(canvas, QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton);
  send(canvas, QEvent::MouseButtonRelease, {300, 200}, Qt::LeftButton);
  send(canvas, QEvent::MouseButtonDblClick, {300, 200}, Qt::LeftButton);
  ASSERT_EQ(designer.tpl().count(), 3);
  EXPECT_EQ(designer.tpl().block(3).left.wholePixelsX(res), 300);
  EXPECT_EQ(designer.tpl().block(3).width.mm(), 20);

  // Right click toggles the lock; locked, a drag pans and a double click brings the bill home.
  send(canvas, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
  EXPECT_EQ(commands.last(), 2);
  designer.lockedState = true;
  drag(canvas, {100, 100}, {140, 90});
  EXPECT_EQ(canvas->pos(), QPoint(mh::kCanvasHomeX + 40, mh::kCanvasHomeY - 10));
  send(canvas, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton);
  EXPECT_EQ(canvas->pos(), QPoint(mh::kCanvasHomeX, mh::kCanvasHomeY));
}

TEST_F(LayoutToolsTest, SpecialCharacterAndColourGoToTheCurrentBlock) {
  designer.current = designer.add(QRectF(10, 10, 30, 8));
  tools->showSpecialCharStrip(true);
  tools->pickSpecialChar(230);  // right of the strip: nothing, the strip stays
  EXPECT_TRUE(designer.inserted.isEmpty());
  EXPECT_FALSE(tools->specialCharStrip()->isHidden());
  tools->pickSpecialChar(10);
  EXPECT_EQ(designer.inserted, QStringList{"1:￥"});
  EXPECT_EQ(designer.focused, 1);
  EXPECT_TRUE(tools->specialCharStrip()->isHidden());

  QLabel readout;
  tools->createColourStrip(&frame, &readout);
  tools->pickColour({0, 5});
  EXPECT_EQ(designer.tpl().block(1).textColor, 255u);
  EXPECT_EQ(readout.text(), QStringLiteral("255"));
}

}  // namespace
