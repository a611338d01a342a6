#include "ClickableLabel.h"

#include <QMouseEvent>
#include <QPainter>

namespace mh {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  pressedInside_ = event->button() == Qt::LeftButton;
  emit pressed();
  event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  if (pressedInside_ && event->button() == Qt::LeftButton && inside) emit clicked();
  pressedInside_ = false;
  event->accept();
}

void ClickableLabel::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton) emit hovered();
  QLabel::mouseMoveEvent(event);
  // Handled here: passed on, the move would reach the page under the label,
  // which puts its own texts back over what the hot area just showed.
  event->accept();
}

void ClickableLabel::enterEvent(QEnterEvent* event) {
  if (hoverHighlight_ && !lit_) {
    lit_ = true;
    update();
  }
  emit hovered();
  QLabel::enterEvent(event);
}

void ClickableLabel::leaveEvent(QEvent* event) {
  if (lit_) {
    lit_ = false;
    update();
  }
  QLabel::leaveEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!lit_) return;
  // A light wash with an outline, as a link is marked on a web page.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor highlight = palette().color(QPalette::Highlight);
  QColor wash = highlight;
  wash.setAlpha(50);
  painter.setBrush(wash);
  painter.setPen(QPen(highlight, 2));
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
}

}  // namespace mh
