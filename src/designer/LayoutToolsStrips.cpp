// The layout tools: the special-character strip of record entry and the
// colour strip of the attribute panel.
#include "LayoutTools.h"
#include "CanvasControls.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include "ColourStrip.h"
#include "DesignerCanvas.h"
#include "SpecialCharacters.h"
#include "billmodel/BillTemplate.h"
#include "platform/PictureBox.h"

namespace mh {

// Shows the strip at the frame's top, its right end 5 pixels in from the frame's right edge and 10
// pixels down, after making sure it has its picture; hiding it keeps the picture for the next
// showing.
void LayoutTools::showSpecialCharStrip(bool visible) {
  if (visible) {
    prepareSpecialCharStrip();
    specialCharStrip_->move(w_.frame().width() - specialCharStrip_->width() - 5, 10);
    specialCharStrip_->show();
    specialCharStrip_->raise();
  } else {
    specialCharStrip_->hide();
  }
}

// The picture is set only the first time, while the strip has none; later calls find it set and
// leave it alone.
void LayoutTools::prepareSpecialCharStrip() {
  if (specialCharStrip_->pixmap().isNull()) specialCharStrip_->setPixmap(SpecialCharStripPicture());
}

// x is in the strip's own pixels; a cell of 0 picks nothing and leaves the strip showing.
void LayoutTools::pickSpecialChar(double x) {
  const int cell = SpecialCharCellAt(x, specialCharStrip_->width());
  if (cell == 0) return;
  const int n = designer_.currentBlock();
  if (designer_.tpl().hasBlock(n)) {
    designer_.insertAtCaret(n, SpecialCharacter(cell));
    designer_.focusBlock(n);
  }
  // Any other cell hides the strip, even when no current block took the character.
  specialCharStrip_->hide();
}

// The marker is a child of the strip that lets mouse events through, so clicks on it still reach
// the strip's event filter; readout may be null, and then picks show no number.
QLabel* LayoutTools::createColourStrip(QWidget* parent, QLabel* readout) {
  colourStrip_ = new QLabel(parent);
  colourStrip_->setObjectName(QStringLiteral("colourStrip"));
  colourStrip_->setPixmap(QPixmap::fromImage(ColourStripPicture()));
  colourStrip_->setFixedSize(kColourStripWidth, kColourStripHeight);
  colourStrip_->setCursor(Qt::CrossCursor);
  colourStrip_->setToolTip(QStringLiteral("点击可设置字色，默认为黑色"));
  colourStrip_->installEventFilter(this);
  colourMarker_ = new QFrame(colourStrip_);
  colourMarker_->setObjectName(QStringLiteral("colourMarker"));
  colourMarker_->setStyleSheet(QStringLiteral("QFrame { border: 1px dotted black; border-radius: 5px; background: transparent; }"));
  colourMarker_->setAttribute(Qt::WA_TransparentForMouseEvents);
  colourMarker_->resize(10, 17);
  colourMarker_->hide();
  colourReadout_ = readout;
  if (colourReadout_) colourReadout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return colourStrip_;
}

void LayoutTools::pickColour(const QPoint& p) {
  // Made once, on the first pick, and reused for every pick after.
  static const QImage strip = ColourStripPicture();
  const quint32 number = ColourNumberAt(strip, p);
  if (colourReadout_) {
    colourReadout_->setText(QString::number(number));
    colourReadout_->setStyleSheet(QStringLiteral("color: %1;").arg(ColorFromRgbNumber(number).name()));
  }
  // The readout has already changed; only the block's colour waits for an unlocked bill and a
  // current block.
  BillTemplate& tpl = designer_.tpl();
  const int n = designer_.currentBlock();
  if (designer_.locked() || !tpl.hasBlock(n)) return;
  tpl.block(n).textColor = number;
  designer_.blockRedrawn(n);
  designer_.markDirty();
}

}  // namespace mh
