// The layout tools' one-level undo of the last change of rectangles and the
// undo button that offers it.
#include "LayoutUndo.h"

#include <QEvent>

#include "BarPlacement.h"
#include "CanvasControls.h"
#include "DesignerCanvas.h"
#include "LayoutToolsHost.h"
#include "billmodel/BillTemplate.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

namespace mh {

LayoutUndo::LayoutUndo(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host,
                       BarPlacement& placement)
    : designer_(designer), w_(controls), host_(host), placement_(placement) {
  w_.undoButton().setToolTip(QStringLiteral("上次位置和尺寸恢复"));
  w_.undoButton().setHandCursor(true);
  w_.undoButton().installEventFilter(this);
}

bool LayoutUndo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &w_.undoButton() && event->type() == QEvent::MouseButtonRelease) undoClicked();
  return false;
}

void LayoutUndo::take() { undo_.take(designer_.tpl()); }

void LayoutUndo::offer() {
  if (!undo_.offer(designer_.tpl())) return;
  w_.undoButton().loadPicture(host_.skinButton(QStringLiteral("recov1.jpg")));
  // Its picture sets its width: placed before, a wider button reached over
  // the nudge bar's first button.
  placement_.placeUndoBesideNudgeBar();
  w_.undoButton().show();
  w_.undoButton().raise();
}

void LayoutUndo::undoClicked() {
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

void LayoutUndo::forget() {
  undo_.clear();
  w_.undoButton().hide();
}

}  // namespace mh
