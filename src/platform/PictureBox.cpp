#include "PictureBox.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace mh {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), backColor_(palette().color(QPalette::Window)) {
  // Mouse moves without a button reach the box too: the hand cursor and the
  // canvas's hover handling need them.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  ensureImageCovers(innerSize());
}

PictureBox::~PictureBox() = default;

void PictureBox::setBackColor(const QColor& color) {
  backColor_ = color;
  clear();
}

void PictureBox::setBorder(bool on) {
  if (border_ == on) return;
  const QSize inner = innerSize();
  border_ = on;
  setInnerSize(inner);
  update();
}

QSize PictureBox::innerSize() const {
  const int b = border_ ? 2 * kBorderWidth : 0;
  return QSize(qMax(0, width() - b), qMax(0, height() - b));
}

void PictureBox::setInnerSize(const QSize& size) {
  const int b = border_ ? 2 * kBorderWidth : 0;
  resize(size.width() + b, size.height() + b);
  ensureImageCovers(innerSize());
}

void PictureBox::setPicture(const QImage& picture) {
  picture_ = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  applyAutoSize();
  clear();
}

bool PictureBox::loadPicture(const QString& path) {
  QImage loaded;
  if (!loaded.load(path)) return false;
  setPicture(loaded);
  return true;
}

void PictureBox::setAutoSize(bool on) {
  autoSize_ = on;
  applyAutoSize();
}

void PictureBox::applyAutoSize() {
  if (autoSize_ && !picture_.isNull()) setInnerSize(picture_.size());
}

QImage PictureBox::image() const {
  const QSize inner = innerSize();
  if (image_.size() == inner) return image_;
  // The image may be larger than the box after a shrink (drawing is kept for
  // a later grow); what the box shows is its inner area.
  QImage shown(inner, QImage::Format_ARGB32_Premultiplied);
  shown.fill(backColor_);
  QPainter p(&shown);
  p.drawImage(0, 0, image_);
  return shown;
}

void PictureBox::clear() {
  const QSize size = image_.size().expandedTo(innerSize());
  image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  image_.fill(backColor_);
  if (!picture_.isNull()) {
    QPainter p(&image_);
    p.drawImage(0, 0, picture_);
  }
  currentPos_ = QPointF(0, 0);
  update();
}

void PictureBox::PaintDone::operator()(QPainter* painter) const {
  painter->end();
  delete painter;
  if (box) box->update();
}

PictureBox::Painter PictureBox::painter() {
  ensureImageCovers(innerSize());
  auto* p = new QPainter(&image_);
  // Drawing outside the inner area would reappear after a later grow.
  p->setClipRect(QRect(QPoint(0, 0), innerSize()));
  p->setFont(font());
  p->setPen(foreColor_);
  return Painter(p, PaintDone{this});
}

QSizeF PictureBox::textSize(const QString& text) const {
  const QFontMetricsF fm(font());
  return QSizeF(fm.horizontalAdvance(text), fm.height());
}

void PictureBox::printText(const QString& text) {
  {
    Painter p = painter();
    const QFontMetricsF fm(font());
    p->drawText(QPointF(currentPos_.x(), currentPos_.y() + fm.ascent()), text);
  }
  currentPos_ = QPointF(0, currentPos_.y() + textSize(text).height());
}

void PictureBox::setHandCursor(bool on) {
  handCursor_ = on;
  if (!on) unsetCursor();
}

void PictureBox::ensureImageCovers(const QSize& size) {
  if (!image_.isNull() && image_.width() >= size.width() && image_.height() >= size.height()) return;
  QImage grown(image_.size().expandedTo(size).expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  grown.fill(backColor_);
  QPainter p(&grown);
  if (image_.isNull()) {
    if (!picture_.isNull()) p.drawImage(0, 0, picture_);
  } else {
    p.drawImage(0, 0, image_);
  }
  image_ = grown;
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int b = border_ ? kBorderWidth : 0;
  p.drawImage(QPoint(b, b), image_, QRect(QPoint(0, 0), innerSize()));
  if (border_) {
    // A sunken two-pixel edge: dark outside, darker inside on the top and
    // left; light on the bottom and right.
    const QRect r = rect();
    const QPalette& pal = palette();
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QRect in = r.adjusted(1, 1, -1, -1);
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(in.topLeft(), in.topRight());
    p.drawLine(in.topLeft(), in.bottomLeft());
    p.setPen(pal.color(QPalette::Midlight));
    p.drawLine(in.bottomLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomRight());
  }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  ensureImageCovers(innerSize());
  QWidget::resizeEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) leftPressed_ = true;
  emit mousePressed(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  if (handCursor_ && event->buttons() == Qt::NoButton) setCursor(Qt::PointingHandCursor);
  emit mouseMoved(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = leftPressed_ && event->button() == Qt::LeftButton;
  if (event->button() == Qt::LeftButton) leftPressed_ = false;
  emit mouseReleased(event);
  if (wasPressed && rect().contains(event->position().toPoint())) emit clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { emit doubleClicked(event); }

}  // namespace mh
