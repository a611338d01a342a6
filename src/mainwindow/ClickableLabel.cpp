// A label that acts as a link or a transparent hot area, reporting presses, clicks and mouse moves.
#include "ClickableLabel.h"

#include <QMouseEvent>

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
  emit hovered();
  QLabel::enterEvent(event);
}

}  // namespace mh
