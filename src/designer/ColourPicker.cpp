// The attribute panel's colour strip: made for the panel, and its presses
// turned into the current block's text colour.
#include "ColourPicker.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "ColourStrip.h"
#include "DesignerCanvas.h"
#include "billmodel/BillTemplate.h"

namespace mh {

// Only the designer is kept here; the strip, readout and marker exist once createStrip has run.
ColourPicker::ColourPicker(DesignerCanvas& designer) : designer_(designer) {}

bool ColourPicker::eventFilter(QObject* watched, QEvent* event) {
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  // strip_ is a QPointer, so once the strip is destroyed it reads null and every event is let
  // through.
  if (!strip_ || watched != strip_.data() || !mouse) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    // The colour is taken on the press; the release only moves the marker.
    pick(mouse->position().toPoint());
  } else if (event->type() == QEvent::MouseButtonRelease && marker_) {
    const QPoint p = mouse->position().toPoint();
    // The marker is 10 x 17, so these offsets put the release point 5 pixels in from its left and
    // 7 down from its top.
    marker_->move(p.x() - 5, p.y() - 7);
    marker_->show();
  }
  // Returning false lets the strip handle its own mouse events as well.
  return false;
}

QLabel* ColourPicker::createStrip(QWidget* parent, QLabel* readout) {
  strip_ = new QLabel(parent);
  strip_->setObjectName(QStringLiteral("colourStrip"));
  strip_->setPixmap(QPixmap::fromImage(ColourStripPicture()));
  strip_->setFixedSize(kColourStripWidth, kColourStripHeight);
  strip_->setCursor(Qt::CrossCursor);
  strip_->setToolTip(QStringLiteral("点击可设置字色，默认为黑色"));
  strip_->installEventFilter(this);
  marker_ = new QFrame(strip_);
  marker_->setObjectName(QStringLiteral("colourMarker"));
  marker_->setStyleSheet(QStringLiteral("QFrame { border: 1px dotted black; border-radius: 5px; background: transparent; }"));
  // A press over the marker reaches the strip underneath rather than stopping at the marker.
  marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
  marker_->resize(10, 17);
  marker_->hide();
  readout_ = readout;
  if (readout_) readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return strip_;
}

void ColourPicker::pick(const QPoint& p) {
  // Built once from the same function as the strip's pixmap, so the number read matches the pixel
  // shown.
  static const QImage strip = ColourStripPicture();
  const quint32 number = ColourNumberAt(strip, p);
  if (readout_) {
    // The readout shows the number in its own colour, and it changes even when no block takes the
    // colour.
    readout_->setText(QString::number(number));
    readout_->setStyleSheet(QStringLiteral("color: %1;").arg(ColorFromRgbNumber(number).name()));
  }
  BillTemplate& tpl = designer_.tpl();
  const int n = designer_.currentBlock();
  // Locked, or with no current block, only the readout changes.
  if (designer_.locked() || !tpl.hasBlock(n)) return;
  tpl.block(n).textColor = number;
  designer_.blockRedrawn(n);
  designer_.markDirty();
}

}  // namespace mh

