// The special-character strip: made hidden on the canvas frame, drawn when
// first needed, and its picks put into the current block.
#include "SpecialCharPicker.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include "CanvasControls.h"
#include "DesignerCanvas.h"
#include "SpecialCharacters.h"
#include "billmodel/BillTemplate.h"
#include "platform/PictureBox.h"
#include "platform/StyleSheetWhenShown.h"

namespace mh {

SpecialCharPicker::SpecialCharPicker(DesignerCanvas& designer, CanvasControls& controls)
    : designer_(designer), w_(controls) {
  // Hidden until record entry asks for it; its picture is drawn when it is
  // first shown (the program starts sooner).
  strip_ = new QLabel(&w_.frame());
  strip_->setObjectName(QStringLiteral("specialCharStrip"));
  // The size matches the strip picture's, so the cells reckoned from the label's width line up
  // with the characters drawn.
  strip_->setFixedSize(kSpecialStripWidth, kSpecialStripHeight);
  // Without mouse tracking, moves would reach the filter only while a button is held, and the
  // frame would not follow the pointer.
  strip_->setMouseTracking(true);
  strip_->installEventFilter(this);
  strip_->hide();
  highlight_ = new QFrame(strip_);
  highlight_->setObjectName(QStringLiteral("specialCharHighlight"));
  highlight_->setFrameShape(QFrame::Box);
  SetStyleSheetWhenShown(*highlight_, QStringLiteral("QFrame { border: 1px solid rgb(0, 128, 128); background: transparent; }"));
  // The highlight lies over the strip; passing mouse events through it lets the strip's filter
  // keep seeing moves and releases under it.
  highlight_->setAttribute(Qt::WA_TransparentForMouseEvents);
  highlight_->hide();
}

bool SpecialCharPicker::eventFilter(QObject* watched, QEvent* event) {
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  // Returning false in every case lets the label go on handling its own events.
  if (watched != strip_ || !mouse) return false;
  const double x = mouse->position().x();
  if (event->type() == QEvent::MouseMove) {
    const int cell = SpecialCharCellAt(x, strip_->width());
    // Off every cell, the highlight stays where it last was.
    if (cell > 0) {
      highlight_->setGeometry(SpecialCharCellFrame(cell, strip_->width(), strip_->height()).toRect());
      highlight_->show();
    }
  } else if (event->type() == QEvent::MouseButtonRelease) {
    pick(x);
  }
  return false;
}

void SpecialCharPicker::showStrip(bool visible) {
  if (visible) {
    prepareStrip();
    // The position is 5 pixels in from the frame's right edge and 10 down. It is taken from the
    // frame's width at each showing, so it follows a resized frame.
    strip_->move(w_.frame().width() - strip_->width() - 5, 10);
    strip_->show();
    strip_->raise();
  } else {
    strip_->hide();
  }
}

void SpecialCharPicker::prepareStrip() {
  // The pixmap is null only until the first drawing, so the picture is drawn once.
  if (strip_->pixmap().isNull()) strip_->setPixmap(SpecialCharStripPicture());
}

void SpecialCharPicker::pick(double x) {
  const int cell = SpecialCharCellAt(x, strip_->width());
  // A release on no cell leaves the strip open; otherwise the strip hides even when there is no
  // current block to insert into.
  if (cell == 0) return;
  const int n = designer_.currentBlock();
  if (designer_.tpl().hasBlock(n)) {
    designer_.insertAtCaret(n, SpecialCharacter(cell));
    designer_.focusBlock(n);
  }
  strip_->hide();
}

}  // namespace mh
