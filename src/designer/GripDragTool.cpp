// The layout tools' grip drag: the press, moves and release on a grip of
// the current block.
#include "GripDragTool.h"

#include <QMouseEvent>

#include "BlockCanvas.h"
#include "CanvasControls.h"
#include "DesignerCanvas.h"
#include "GripDrag.h"
#include "Grips.h"
#include "LayoutToolsHost.h"
#include "LayoutUndo.h"
#include "billmodel/BillTemplate.h"
#include "common/Units.h"
#include "platform/PictureBox.h"

namespace mh {

GripDragTool::GripDragTool(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host,
                           LayoutUndo& undo)
    : designer_(designer), w_(controls), host_(host), undo_(undo) {
  for (const Grip grip : kGrips) w_.grips().grip(grip)->installEventFilter(this);
}

bool GripDragTool::eventFilter(QObject* watched, QEvent* event) {
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse) return false;
  for (const Grip grip : kGrips) {
    if (watched != w_.grips().grip(grip)) continue;
    if (event->type() == QEvent::MouseButtonPress) gripPressed(grip, mouse);
    else if (event->type() == QEvent::MouseMove) gripMoved(mouse);
    else if (event->type() == QEvent::MouseButtonRelease) gripReleased();
    break;
  }
  return false;
}

void GripDragTool::cancelDrag() {
  dragGrip_.reset();
  dragBlock_ = 0;
}

void GripDragTool::gripPressed(Grip grip, QMouseEvent* e) {
  const int n = designer_.currentBlock();
  BillTemplate& tpl = designer_.tpl();
  // The locked bill is a form to fill in: nothing changes its layout.
  if (designer_.locked() || !tpl.hasBlock(n)) return;
  // A press of another button while a drag runs belongs to that drag: a
  // second undo point taken here would hold the block where the drag had
  // already put it, and the undo would no longer take the drag back.
  if (dragGrip_) return;
  undo_.take();
  dragGrip_ = grip;
  dragBlock_ = n;
  dragStart_ = tpl.block(n).rectMm();
  dragPressGlobal_ = e->globalPosition();
  for (const Grip g : kGrips) dragGripsStart_[g] = w_.grips().grip(g)->pos();
}

void GripDragTool::gripMoved(QMouseEvent* e) {
  BillTemplate& tpl = designer_.tpl();
  if (!dragGrip_ || !tpl.hasBlock(dragBlock_)) return;
  const QPointF pixels = e->globalPosition() - dragPressGlobal_;
  const QPointF offset = PixelOffsetToMm(pixels, Resolution::screen());
  TemplateBlock& b = tpl.block(dragBlock_);
  b.setRectMm(DragGripRect(*dragGrip_, dragStart_, offset, designer_.paperMm()));
  designer_.blockMoved(dragBlock_);
  host_.showGrips(true);
  // The grips follow the pointer, not the block: where the block stops (at
  // size 0, at the paper's edge) the grip being dragged stays under the
  // pointer all the same.
  const GripPoints grips =
      DraggedGrips(*dragGrip_, dragGripsStart_, pixels.toPoint(), BlockWholePixelRect(b, Resolution::screen()),
                   w_.grips().grip(Grip::Move)->innerSize());
  for (const Grip g : kGrips) w_.grips().grip(g)->move(grips[g]);
}

void GripDragTool::gripReleased() {
  if (!dragGrip_) return;
  const int n = dragBlock_;
  dragGrip_.reset();
  dragBlock_ = 0;
  BillTemplate& tpl = designer_.tpl();
  undo_.offer();
  if (!tpl.hasBlock(n)) return;
  designer_.blockMoved(n);
  // Only a photo block has a stored picture to paint again.
  if (tpl.block(n).isPhoto()) designer_.repaintStoredPhoto(n);
  designer_.markDirty();
}

}  // namespace mh
