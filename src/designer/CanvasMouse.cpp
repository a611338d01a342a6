// The layout tools' mouse on the bill canvas: rubber-band selection,
// drawing and adding blocks, panning the locked bill, the right click.
#include "CanvasMouse.h"

#include <QFrame>
#include <QMouseEvent>

#include "AlignReferenceController.h"
#include "BarPlacement.h"
#include "CanvasControls.h"
#include "DesignerCanvas.h"
#include "LayoutToolsHost.h"
#include "LayoutUndo.h"
#include "Rulers.h"
#include "RubberBandSelection.h"
#include "SpecialCharPicker.h"
#include "billmodel/BillTemplate.h"
#include "common/Units.h"
#include "platform/PictureBox.h"
#include "platform/StyleSheetWhenShown.h"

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

CanvasMouse::CanvasMouse(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host,
                         BarPlacement& placement, LayoutUndo& undo, AlignReferenceController& alignReference,
                         SpecialCharPicker& specialChars)
    : designer_(designer),
      w_(controls),
      host_(host),
      placement_(placement),
      undo_(undo),
      alignRef_(alignReference),
      specialChars_(specialChars) {
  // The rubber band: dotted outline, light grey fill, under the blocks.
  SetStyleSheetWhenShown(w_.band(), QStringLiteral("QFrame { border: 1px dotted palette(window-text); background: rgb(224, 224, 224); }"));
  w_.canvas().installEventFilter(this);
  w_.canvas().setMouseTracking(true);
}

bool CanvasMouse::eventFilter(QObject* watched, QEvent* event) {
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (watched != &w_.canvas() || !mouse) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: pressed(mouse); break;
    case QEvent::MouseMove: moved(mouse); break;
    case QEvent::MouseButtonRelease: released(mouse); break;
    case QEvent::MouseButtonDblClick: doubleClicked(); return true;
    default: break;
  }
  return false;
}

void CanvasMouse::cancelGesture() {
  drawing_ = false;
  ctrlSelecting_ = false;
  gestureCancelled_ = true;
  w_.band().hide();
}

void CanvasMouse::pressed(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    // The right click ends a selection or drawing under way before the lock
    // asks anything: refused, the lock left the band on the canvas, where it
    // went on following the pointer while Ctrl was held.
    cancelGesture();
    host_.runToolbarCommand(ToolbarCommand::Lock);
    return;
  }
  gestureCancelled_ = false;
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

void CanvasMouse::moved(QMouseEvent* e) {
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

void CanvasMouse::released(QMouseEvent* e) {
  if (designer_.locked()) {
    panning_ = false;
    return;
  }
  if (gestureCancelled_) return;
  if (CtrlAlone(e)) {
    rectangleSelection();
  } else if (DrawKeys(e) && drawing_) {
    drawBlock();
  }
}

void CanvasMouse::doubleClicked() {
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

void CanvasMouse::rectangleSelection() {
  BillTemplate& tpl = designer_.tpl();
  const QVector<int> caught = BlocksCaughtByBand(RectsOfBlocks(tpl), w_.band().geometry(), Resolution::screen());
  for (int i = 1; i <= tpl.count(); ++i) designer_.setBandSelected(i, caught.contains(i));
  alignRef_.setSelection(caught);
  ctrlSelecting_ = false;
  w_.band().hide();
  const int k = int(caught.size());
  placement_.showForSelection(k);
  if (k > 0) undo_.offer();
  host_.showGrips(false);
  specialChars_.showStrip(false);
}

void CanvasMouse::drawBlock() {
  drawing_ = false;
  const QRect band = w_.band().geometry();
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
