// The layout tools: the alignment and nudge bars, their buttons and
// commands, and how the bars and the undo button slide in and stay inside
// the canvas frame.
#include "LayoutTools.h"
#include "CanvasControls.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "AlignReferenceDialog.h"
#include "AlignTools.h"
#include "DesignerCanvas.h"
#include "Nudge.h"
#include "Rulers.h"
#include "SlideIn.h"
#include "billmodel/BillTemplate.h"
#include "common/Units.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

QLabel* MakeButtonLabel(QWidget* parent, const QString& name, const QString& tip) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setToolTip(tip);
  label->setFrameShape(QFrame::Box);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

}  // namespace

void LayoutTools::makeBarButtons(QWidget* bar) {
  if (bar == &w_.alignBar() && alignButtons_.isEmpty()) {
    // The alignment bar's ten buttons side by side over its picture.
    for (int i = 0; i < kAlignCommandCount; ++i) {
      QLabel* label = MakeButtonLabel(&w_.alignBar(), QStringLiteral("alignButton(%1)").arg(i), AlignTooltip(i));
      label->installEventFilter(this);
      label->show();
      alignButtons_.append(label);
    }
    placeAlignLabels();
  } else if (bar == &w_.nudgeBar() && nudgeButtons_.isEmpty()) {
    // The nudge bar's nine buttons over the icons of its picture (twips).
    static const int kNudgeLeftWidth[kNudgeButtonCount][2] = {{60, 375},   {600, 390},  {1020, 360},
                                                              {1395, 360}, {1770, 360}, {2235, 405},
                                                              {2670, 510}, {3240, 405}, {3660, 510}};
    for (int i = 0; i < kNudgeButtonCount; ++i) {
      QLabel* label = MakeButtonLabel(&w_.nudgeBar(), QStringLiteral("nudgeButton(%1)").arg(i), NudgeTooltip(i));
      label->setGeometry(twipsToPixelsX(kNudgeLeftWidth[i][0]), twipsToPixelsY(30),
                         twipsToPixelsX(kNudgeLeftWidth[i][1]), twipsToPixelsY(375));
      label->installEventFilter(this);
      label->show();
      nudgeButtons_.append(label);
    }
  }
}

// Ten equal buttons over the alignment bar's picture.
void LayoutTools::placeAlignLabels() {
  const QSize size = w_.alignBar().size();
  for (int i = 0; i < alignButtons_.size(); ++i) {
    const int left = size.width() * i / kAlignCommandCount;
    const int right = size.width() * (i + 1) / kAlignCommandCount;
    alignButtons_[i]->setGeometry(left, 0, right - left, size.height());
  }
}

void LayoutTools::applyRects(const BlockRects& rects) {
  BillTemplate& tpl = designer_.tpl();
  const BlockRects before = RectsOfBlocks(tpl);
  ApplyRectsToBlocks(tpl, rects);
  // rects holds block 1 at index 0.
  for (BlockNumber n(1); tpl.hasBlock(n) && n.index() < rects.size(); ++n) {
    if (rects[n.index()] != before[n.index()]) designer_.blockMoved(n.stored());
  }
}

void LayoutTools::alignCommand(int index) {
  if (designer_.locked() || index < 0 || index >= kAlignCommandCount) return;
  const auto command = AlignCommand(index);
  int ref = 0;
  if (NeedsReferenceBlock(command)) {
    alignRef_.begin();
    if (alignPresenter_) {
      alignPresenter_->present(alignRef_);
    } else {
      AlignReferenceDialog dialog(alignRef_, &w_.window());
      dialog.exec();
    }
    ref = alignRef_.answer();
    if (ref == 0) return;
  }
  BillTemplate& tpl = designer_.tpl();
  undo_.take(tpl);
  const AlignOutcome out =
      AlignBlocks(command, RectsOfBlocks(tpl), designer_.selectedBlocks(), ref, Resolution::screen(), designer_.paperMm());
  if (out.tooFewToSpread) dialogs().message(SpreadRefusalText(), QString(), Dialogs::Icon::Warning);
  applyRects(out.rects);
  offerUndo();
  designer_.markDirty();
}

void LayoutTools::nudgeCommand(int index) {
  // Button 0 has no command of its own: it changes nothing and offers nothing.
  if (designer_.locked() || index < 1 || index >= kNudgeButtonCount) return;
  BillTemplate& tpl = designer_.tpl();
  undo_.take(tpl);
  applyRects(NudgeBlocks(NudgeCommand(index), RectsOfBlocks(tpl), designer_.selectedBlocks(), designer_.paperMm()));
  const int current = designer_.currentBlock();
  if (!designer_.locked() && current > 0) host_.showGrips(true);
  offerUndo();
  designer_.markDirty();
}

void LayoutTools::parkAlignBar() {
  w_.alignBar().move(std::max(0, w_.frame().width() - w_.alignBar().width() - 10), -w_.alignBar().height());
}

void LayoutTools::sizeUndoButton() {
  // The undo button takes its picture's width before the nudge bar is
  // placed beside it: given the picture only when the first change offers
  // the undo, it pushed the bar right under the pointer, and a second click
  // at the same place ran the next button's nudge.
  if (w_.undoButton().picture().isNull())
    w_.undoButton().loadPicture(host_.skinButton(QStringLiteral("recov0.jpg")));
}

int LayoutTools::nudgeBarLeft() const {
  int left = w_.alignBar().x() - w_.nudgeBar().width() - 2;
  // With the alignment bar out of sight the nudge bar leaves the undo button
  // its place at its left also in a narrow frame (the window at its smallest).
  if (w_.alignBar().isHidden())
    left = std::max(left, std::min(w_.undoButton().width() + 4, w_.frame().width() - w_.nudgeBar().width()));
  return std::max(0, left);
}

void LayoutTools::placeUndoBesideNudgeBar() {
  // The button's picture may have made it wider since the nudge bar was placed.
  if (w_.alignBar().isHidden()) w_.nudgeBar().move(nudgeBarLeft(), w_.nudgeBar().y());
  const QRect bar = w_.nudgeBar().geometry();
  const int left = bar.x() - w_.undoButton().width() - 4;
  if (left >= 0) {
    w_.undoButton().move(left, bar.y());
    return;
  }
  // A frame too narrow for the undo button, the nudge bar and the alignment
  // bar side by side: the button goes under the alignment bar's right end,
  // clear of the nudge bar and of the blocks at the paper's top left.
  const QRect align = w_.alignBar().geometry();
  w_.undoButton().move(std::max(0, align.right() + 1 - w_.undoButton().width()), align.bottom() + 3);
}

void LayoutTools::frameResized() {
  sizeUndoButton();
  const int top = w_.nudgeBar().isHidden() ? -w_.alignBar().height() : w_.nudgeBar().y();
  parkAlignBar();
  w_.alignBar().hide();
  w_.nudgeBar().move(nudgeBarLeft(), top);
  placeUndoBesideNudgeBar();
}

void LayoutTools::slideInNudgeBar() {
  // Its left follows the frame's width as it is now; the slide moves it
  // down only.
  sizeUndoButton();
  parkAlignBar();
  w_.nudgeBar().move(nudgeBarLeft(), w_.nudgeBar().y());
  placeUndoBesideNudgeBar();
  w_.nudgeBar().show();
  w_.nudgeBar().raise();
  nudgeSlideTimer_->start();
}

void LayoutTools::alignSlideTick() {
  const SlideTick tick = NextSlideTick(w_.alignBar().y(), alignSlideStep_);
  if (tick.stop) alignSlideTimer_->stop();
  alignSlideStep_ = tick.step;
  w_.alignBar().move(w_.alignBar().x(), tick.top);
  w_.nudgeBar().move(nudgeBarLeft(), tick.top);
  placeUndoBesideNudgeBar();
}

void LayoutTools::nudgeSlideTick() {
  const SlideTick tick = NextSlideTick(w_.nudgeBar().y(), nudgeSlideStep_);
  if (tick.stop) nudgeSlideTimer_->stop();
  nudgeSlideStep_ = tick.step;
  w_.nudgeBar().move(w_.nudgeBar().x(), tick.top);
  // The undo button comes down beside it: left behind, it stayed above the
  // frame's edge.
  placeUndoBesideNudgeBar();
}

}  // namespace mh
