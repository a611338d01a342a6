// The layout tools' bars at the canvas frame's top right: where the
// alignment bar, the nudge bar and the undo button stand, kept inside the
// frame, and how the bars slide in.
#include "BarPlacement.h"

#include <QTimer>
#include <algorithm>

#include "CanvasControls.h"
#include "LayoutToolsHost.h"
#include "SlideIn.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

constexpr int kSlideIntervalMs = 100;
// Pixels between the undo button and the nudge bar at its right.
constexpr int kUndoGap = 3;

}  // namespace

BarPlacement::BarPlacement(CanvasControls& controls, LayoutToolsHost& host) : w_(controls), host_(host) {
  alignSlideTimer_ = new QTimer(this);
  alignSlideTimer_->setObjectName(QStringLiteral("alignSlideTimer"));
  alignSlideTimer_->setInterval(kSlideIntervalMs);
  connect(alignSlideTimer_, &QTimer::timeout, this, &BarPlacement::alignSlideTick);
  nudgeSlideTimer_ = new QTimer(this);
  nudgeSlideTimer_->setObjectName(QStringLiteral("nudgeSlideTimer"));
  nudgeSlideTimer_->setInterval(kSlideIntervalMs);
  connect(nudgeSlideTimer_, &QTimer::timeout, this, &BarPlacement::nudgeSlideTick);
}

void BarPlacement::showForSelection(int count) {
  alignSlideStep_ = 0;
  if (count < 2) {
    alignSlideTimer_->stop();
    parkAlignBar();
    w_.alignBar().hide();
    if (count == 1) {
      w_.nudgeBar().loadPicture(host_.skinButton(QStringLiteral("posmove.jpg")));
      // A bar still parked above the frame comes down into view.
      slideInNudgeBar();
    } else {
      nudgeSlideStep_ = 0;
      nudgeSlideTimer_->stop();
      w_.undoButton().hide();
      w_.nudgeBar().hide();
    }
  } else {
    alignSlideTimer_->start();
    w_.alignBar().show();
    w_.alignBar().raise();
    w_.nudgeBar().loadPicture(host_.skinButton(QStringLiteral("posmove.jpg")));
    w_.nudgeBar().show();
    w_.nudgeBar().raise();
  }
}

void BarPlacement::putAway() {
  alignSlideTimer_->stop();
  nudgeSlideTimer_->stop();
  w_.alignBar().hide();
  w_.nudgeBar().hide();
  w_.undoButton().hide();
}

void BarPlacement::parkAlignBar() {
  w_.alignBar().move(std::max(0, w_.frame().width() - w_.alignBar().width() - 10), -w_.alignBar().height());
}

void BarPlacement::sizeUndoButton() {
  // The undo button takes its picture's width before the nudge bar is
  // placed beside it: given the picture only when the first change offers
  // the undo, it pushed the bar right under the pointer, and a second click
  // at the same place ran the next button's nudge.
  if (w_.undoButton().picture().isNull())
    w_.undoButton().loadPicture(host_.skinButton(QStringLiteral("recov0.jpg")));
}

int BarPlacement::nudgeBarLeft() const {
  int left = w_.alignBar().x() - w_.nudgeBar().width() - 2;
  // With the alignment bar out of sight the nudge bar leaves the undo button
  // its place at its left also in a narrow frame (the window at its smallest).
  if (w_.alignBar().isHidden())
    left = std::max(left, std::min(w_.undoButton().width() + kUndoGap, w_.frame().width() - w_.nudgeBar().width()));
  return std::max(0, left);
}

void BarPlacement::placeUndoBesideNudgeBar() {
  // The button's picture may have made it wider since the nudge bar was placed.
  if (w_.alignBar().isHidden()) w_.nudgeBar().move(nudgeBarLeft(), w_.nudgeBar().y());
  const QRect bar = w_.nudgeBar().geometry();
  const int left = bar.x() - w_.undoButton().width() - kUndoGap;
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

void BarPlacement::frameResized() {
  sizeUndoButton();
  const int top = w_.nudgeBar().isHidden() ? -w_.alignBar().height() : w_.nudgeBar().y();
  parkAlignBar();
  w_.alignBar().hide();
  w_.nudgeBar().move(nudgeBarLeft(), top);
  placeUndoBesideNudgeBar();
}

void BarPlacement::slideInNudgeBar() {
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

void BarPlacement::alignSlideTick() {
  const SlideTick tick = NextSlideTick(w_.alignBar().y(), alignSlideStep_);
  if (tick.stop) alignSlideTimer_->stop();
  alignSlideStep_ = tick.step;
  w_.alignBar().move(w_.alignBar().x(), tick.top);
  w_.nudgeBar().move(nudgeBarLeft(), tick.top);
  placeUndoBesideNudgeBar();
}

void BarPlacement::nudgeSlideTick() {
  const SlideTick tick = NextSlideTick(w_.nudgeBar().y(), nudgeSlideStep_);
  if (tick.stop) nudgeSlideTimer_->stop();
  nudgeSlideStep_ = tick.step;
  w_.nudgeBar().move(w_.nudgeBar().x(), tick.top);
  // The undo button comes down beside it: left behind, it stayed above the
  // frame's edge.
  placeUndoBesideNudgeBar();
}

}  // namespace mh
