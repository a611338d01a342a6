// The layout tools: the mouse on the canvas. Unlocked, Ctrl-drags select
// blocks by a rubber band, Ctrl+Alt- (or Alt-) drags draw a new block and a
// double click adds one at the pointer; locked, drags pan the bill and a
// double click brings it home. A right click locks or unlocks.
#include "LayoutTools.h"
#include "CanvasControls.h"

#include <QFrame>
#include <QMouseEvent>
#include <QTimer>

#include "DesignerCanvas.h"
#include "Rulers.h"
#include "RubberBandSelection.h"
#include "billmodel/BillTemplate.h"
#include "common/Units.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

// The modifier keys that count for the canvas: Shift, Ctrl and Alt.
Qt::KeyboardModifiers ShiftState(const QMouseEvent* e) {
  return e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}
bool CtrlAlone(const QMouseEvent* e) { return ShiftState(e) == Qt::ControlModifier; }
// Alt draws where the window manager leaves Alt-drags to the window;
// Ctrl+Alt draws everywhere.
bool DrawKeys(const QMouseEvent* e) {
  const auto s = ShiftState(e);
  return s == Qt::AltModifier || s == (Qt::ControlModifier | Qt::AltModifier);
}

QRectF CanvasPixelsToMm(const QRect& r, const Resolution& res) {
  return QRectF(Distance::fromPixelsX(r.x(), res).mm(), Distance::fromPixelsY(r.y(), res).mm(),
                Distance::fromPixelsX(r.width(), res).mm(), Distance::fromPixelsY(r.height(), res).mm());
}

}  // namespace

void LayoutTools::canvasPressed(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    host_.runToolbarCommand(ToolbarCommand::Lock);
    return;
  }
  const QPoint p(roundHalfEven(e->position().x()), roundHalfEven(e->position().y()));
  if (designer_.locked()) {
    panStartGlobal_ = e->globalPosition();
    panStartPos_ = w_.canvas().pos();
    panning_ = true;
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  down_ = p;
  if (CtrlAlone(e)) {
    w_.band().move(p);
    ctrlSelecting_ = true;
  } else if (DrawKeys(e)) {
    drawing_ = true;
    designer_.selectOnly(designer_.currentBlock());
    w_.band().move(p);
  }
}

void LayoutTools::canvasMoved(QMouseEvent* e) {
  if (designer_.locked()) {
    w_.canvas().setCursor(Qt::SizeAllCursor);
    // The canvas tracks the pointer with no button held too: such a move
    // means the pan's release never reached the canvas, so the pan is over.
    if (e->buttons() == Qt::NoButton) panning_ = false;
    if (panning_) {
      const QPointF d = e->globalPosition() - panStartGlobal_;
      w_.canvas().move(panStartPos_ + QPoint(roundHalfEven(d.x()), roundHalfEven(d.y())));
    }
    return;
  }
  w_.canvas().setCursor(Qt::CrossCursor);
  if ((CtrlAlone(e) && ctrlSelecting_) || (DrawKeys(e) && drawing_)) {
    const QPoint p(roundHalfEven(e->position().x()), roundHalfEven(e->position().y()));
    w_.band().setGeometry(BandBetween(down_, p));
    w_.band().show();
    w_.band().lower();
  }
}

void LayoutTools::canvasReleased(QMouseEvent* e) {
  if (designer_.locked()) {
    panning_ = false;
    return;
  }
  if (CtrlAlone(e)) {
    rectangleSelection();
  } else if (DrawKeys(e) && drawing_) {
    drawBlock();
  }
}

void LayoutTools::canvasDoubleClicked() {
  if (designer_.locked()) {
    w_.canvas().move(kCanvasHomeX, kCanvasHomeY);
    return;
  }
  BillTemplate& tpl = designer_.tpl();
  const int before = tpl.count();
  host_.runToolbarCommand(ToolbarCommand::New);
  const int n = designer_.currentBlock();
  // Only a block that the command really added is moved to the pointer.
  if (tpl.count() <= before || !tpl.hasBlock(n)) return;
  const Resolution res = Resolution::screen();
  TemplateBlock& b = tpl.block(n);
  QRectF r = b.rectMm();
  r.moveTopLeft(QPointF(Distance::fromPixelsX(down_.x(), res).mm(), Distance::fromPixelsY(down_.y(), res).mm()));
  b.setRectMm(KeepCornerOnPaper(r, designer_.paperMm()));
  designer_.blockMoved(n);
  host_.showGrips(true);
}

QRect LayoutTools::bandRect() const { return w_.band().geometry(); }

void LayoutTools::rectangleSelection() {
  BillTemplate& tpl = designer_.tpl();
  const QVector<int> caught = BlocksCaughtByBand(RectsOfBlocks(tpl), bandRect(), Resolution::screen());
  for (int i = 1; i <= tpl.count(); ++i) designer_.setBandSelected(i, caught.contains(i));
  alignRef_.setSelection(caught);
  ctrlSelecting_ = false;
  w_.band().hide();
  alignSlideStep_ = 0;

  const int k = int(caught.size());
  if (k < 2) {
    alignSlideTimer_->stop();
    parkAlignBar();
    w_.alignBar().hide();
    if (k == 1) {
      w_.nudgeBar().loadPicture(host_.skinButton(QStringLiteral("posmove.jpg")));
      // A bar still parked above the frame comes down into view.
      slideInNudgeBar();
      offerUndo();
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
    offerUndo();
  }
  host_.showGrips(false);
  specialCharStrip_->hide();
}

void LayoutTools::drawBlock() {
  drawing_ = false;
  const QRect band = bandRect();
  w_.band().hide();
  BillTemplate& tpl = designer_.tpl();
  const int before = tpl.count();
  host_.runToolbarCommand(ToolbarCommand::New);
  const int n = designer_.currentBlock();
  if (tpl.count() <= before || !tpl.hasBlock(n)) return;
  // The press point is the top-left corner, whichever way the band was drawn.
  const QRectF r = CanvasPixelsToMm(QRect(down_, band.size()), Resolution::screen());
  tpl.block(n).setRectMm(KeepCornerOnPaper(r, designer_.paperMm()));
  designer_.blockMoved(n);
  // The grips were put around the block where it was made; they belong
  // around the block as drawn.
  host_.showGrips(true);
}

}  // namespace mh
