// The layout tools: dragging a grip of the current block, and the one-level
// undo of the last change of rectangles.
#include "LayoutTools.h"
#include "CanvasControls.h"

#include <QMouseEvent>

#include "DesignerCanvas.h"
#include "BlockCanvas.h"
#include "GripDrag.h"
#include "Grips.h"
#include "billmodel/BillTemplate.h"
#include "common/Units.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

namespace mh {

void LayoutTools::gripPressed(Grip grip, QMouseEvent* e) {
  const int n = designer_.currentBlock();
  BillTemplate& tpl = designer_.tpl();
  // The locked bill is a form to fill in: nothing changes its layout.
  if (designer_.locked() || !tpl.hasBlock(n)) return;
  undo_.take(tpl);
  dragGrip_ = grip;
  dragBlock_ = n;
  dragStart_ = tpl.block(n).rectMm();
  dragPressGlobal_ = e->globalPosition();
  for (const Grip g : kGrips) dragGripsStart_[g] = w_.grips().grip(g)->pos();
}

void LayoutTools::gripMoved(QMouseEvent* e) {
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

void LayoutTools::gripReleased() {
  if (!dragGrip_) return;
  const int n = dragBlock_;
  dragGrip_.reset();
  dragBlock_ = 0;
  BillTemplate& tpl = designer_.tpl();
  offerUndo();
  if (!tpl.hasBlock(n)) return;
  designer_.blockMoved(n);
  // Only a photo block has a stored picture to paint again.
  if (tpl.block(n).isPhoto()) designer_.repaintStoredPhoto(n);
  designer_.markDirty();
}

void LayoutTools::offerUndo() {
  if (!undo_.offer(designer_.tpl())) return;
  w_.undoButton().loadPicture(host_.skinButton(QStringLiteral("recov1.jpg")));
  // Its picture sets its width: placed before, a wider button reached over
  // the nudge bar's first button.
  placeUndoBesideNudgeBar();
  w_.undoButton().show();
  w_.undoButton().raise();
}

void LayoutTools::undoClicked() {
  if (designer_.locked()) return;
  BillTemplate& tpl = designer_.tpl();
  if (!undo_.restore(tpl)) {
    dialogs().message(BlockUndo::nothingToRestoreText(), QString(), Dialogs::Icon::Warning);
    return;
  }
  w_.undoButton().loadPicture(host_.skinButton(QStringLiteral("recov0.jpg")));
  for (int i = 1; i <= tpl.count(); ++i) designer_.blockMoved(i);
  const int current = designer_.currentBlock();
  if (tpl.hasBlock(current)) designer_.focusBlock(current);
}

}  // namespace mh
