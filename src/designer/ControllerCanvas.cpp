// The layout tools' view of the designer: the open bill's template and the block views that DesignerController keeps
// on the canvas.
#include "ControllerCanvas.h"

#include "BlockView.h"
#include "DesignerController.h"
#include "billmodel/OpenBill.h"

namespace mh {

namespace {
// Back colours of a rectangle selection: caught and not caught.
const QColor kCaughtColour(222, 222, 222);
const QColor kNotCaughtColour(254, 254, 254);
}  // namespace

ControllerCanvas::ControllerCanvas(OpenBill& bill, DesignerController& designer)
    : bill_(bill), designer_(designer) {}

BillTemplate& ControllerCanvas::tpl() { return bill_.tpl; }
bool ControllerCanvas::locked() const { return bill_.locked; }
int ControllerCanvas::currentBlock() const { return designer_.currentBlock(); }
QVector<int> ControllerCanvas::selectedBlocks() const { return designer_.selectedBlocks(); }

void ControllerCanvas::setBandSelected(int n, bool selected) {
  if (BlockView* v = designer_.blockView(n)) {
    v->setSelected(selected);
    v->setBackColor(selected ? kCaughtColour : kNotCaughtColour);
  }
}

void ControllerCanvas::selectOnly(int n) { designer_.canvas().selectOnly(n); }
void ControllerCanvas::blockMoved(int n) { designer_.blockChanged(n); }
void ControllerCanvas::blockRedrawn(int n) { designer_.blockChanged(n); }
void ControllerCanvas::markDirty() { designer_.markDirty(); }

void ControllerCanvas::focusBlock(int n) { designer_.focusBlock(n); }

void ControllerCanvas::repaintStoredPhoto(int n) { designer_.repaintStoredPhoto(n); }

void ControllerCanvas::insertAtCaret(int n, const QString& text) {
  if (BlockView* v = designer_.blockView(n)) v->insertAtCaret(text);
}

QRectF ControllerCanvas::paperMm() const { return QRectF(QPointF(0, 0), bill_.tpl.paperSizeMm()); }

}  // namespace mh
