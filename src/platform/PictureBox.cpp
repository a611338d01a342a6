// A drawable box of the window: the canvas, the canvas frame, the logo, the picture buttons of the toolbars, the
// grips.
#include "PictureBox.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "PictureFile.h"

namespace mh {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), backColor_(palette().color(QPalette::Window)) {
  // Mouse moves without a button reach the box too: the hand cursor and the
  // canvas's hover handling need them.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  ensureImageCovers(innerSize());
}

PictureBox::PictureBox(QWidget* parent, const QString& objectName, const QSize& innerSize) : PictureBox(parent) {
  setObjectName(objectName);
  setInnerSize(innerSize);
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

QImage PictureBox::trueColour(const QImage& picture) {
  // An opaque picture (every JPEG) is drawn as it is: it paints the same
  // pixels, and converting it would copy the whole picture once more.
  return picture.format() == QImage::Format_RGB32 ? picture
                                                  : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void PictureBox::setPicture(const QImage& picture) {
  picture_ = trueColour(picture);
  applyAutoSize();
  clear();
}

void PictureBox::setScaledPicture(const QImage& picture, const QSize& size) {
  setPicture(trueColour(picture).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

bool PictureBox::loadPicture(const QString& path) {
  const QImage loaded = ReadPictureFile(path);
  if (loaded.isNull()) return false;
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
  if (!image_.isNull() && image_.size() == inner) return image_;
  // The image may be larger than the box after a shrink (drawing is kept for
  // a later grow); what the box shows is its inner area.
  QImage shown(inner, QImage::Format_ARGB32_Premultiplied);
  shown.fill(backColor_);
  QPainter p(&shown);
  if (!image_.isNull()) {
    p.drawImage(0, 0, image_);
  } else {
    if (!picture_.isNull()) {
      p.setClipRect(plainPictureArea_);
      p.drawImage(0, 0, picture_);
      p.setClipping(false);
    }
    drawPieces(p);
  }
  return shown;
}

void PictureBox::clear() {
  const QSize size = imageSize().expandedTo(innerSize());
  currentPos_ = QPointF(0, 0);
  update();
  pieces_.clear();
  if (image_.isNull()) {
    plainSize_ = size;
    plainPictureArea_ = QRect(QPoint(0, 0), size);
    return;
  }
  // An image of the right size is wiped where it lies: fresh image memory is
  // dear to touch, and the big boxes are cleared often.
  if (image_.size() != size) image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  image_.fill(backColor_);
  if (!picture_.isNull()) {
    QPainter p(&image_);
    p.drawImage(0, 0, picture_);
  }
}

void PictureBox::makeImage() {
  if (!image_.isNull()) return;
  QImage made(plainSize_.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  made.fill(backColor_);
  {
    QPainter p(&made);
    if (!picture_.isNull()) {
      p.setClipRect(plainPictureArea_);
      p.drawImage(0, 0, picture_);
      p.setClipping(false);
    }
    drawPieces(p);
  }
  pieces_.clear();
  image_ = std::move(made);
}

void PictureBox::drawPieces(QPainter& painter) const {
  // A piece holds every pixel of its area, back colour included.
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const Piece& piece : pieces_) painter.drawImage(piece.at, piece.pixels);
  painter.restore();
}

void PictureBox::printPiece(const QString& text, const QPointF& baseline) {
  const QFontMetricsF fm(font());
  // Everything the text may touch: its advance box and its ink, and a
  // margin for the antialiased edge. Outside the inner area nothing is drawn
  // (as the painter's clip has it).
  const QRectF box(baseline.x(), baseline.y() - fm.ascent(), fm.horizontalAdvance(text), fm.height());
  const QRect area = (box | fm.boundingRect(text).translated(baseline)).toAlignedRect().adjusted(-2, -2, 2, 2) &
                     QRect(QPoint(0, 0), innerSize()) & QRect(QPoint(0, 0), plainSize_);
  if (area.isEmpty()) return;
  QImage pixels(area.size(), QImage::Format_ARGB32_Premultiplied);
  pixels.fill(backColor_);
  {
    QPainter p(&pixels);
    p.translate(-area.topLeft());
    if (!picture_.isNull()) {
      p.setClipRect(plainPictureArea_);
      p.drawImage(0, 0, picture_);
      p.setClipping(false);
    }
    drawPieces(p);
    p.setFont(font());
    p.setPen(foreColor_);
    p.drawText(baseline, text);
  }
  pieces_.append({area.topLeft(), std::move(pixels)});
  update();
}

void PictureBox::PaintDone::operator()(QPainter* painter) const {
  painter->end();
  delete painter;
  if (box) box->update();
}

PictureBox::Painter PictureBox::painter() {
  ensureImageCovers(innerSize());
  makeImage();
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
  const QPointF baseline(currentPos_.x(), currentPos_.y() + QFontMetricsF(font()).ascent());
  // A see-through back colour is laid into the image when it is shown: a
  // piece is only for a box painted opaque.
  if (image_.isNull() && backColor_.alpha() == 255) {
    printPiece(text, baseline);
  } else {
    Painter p = painter();
    p->drawText(baseline, text);
  }
  currentPos_ = QPointF(0, currentPos_.y() + textSize(text).height());
}

void PictureBox::showEmptyFrame(const QString& notice) {
  clear();
  {
    Painter p = painter();
    p->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p->drawRect(QRect(QPoint(0, 0), innerSize()).adjusted(0, 0, -1, -1));
  }
  setCurrentPos(QPointF(3, 3));
  printText(notice);
}

void PictureBox::setHandCursor(bool on) {
  handCursor_ = on;
  if (!on) unsetCursor();
}

void PictureBox::ensureImageCovers(const QSize& size) {
  if (image_.isNull()) {
    // Without drawing, growing adds back colour; the picture keeps its area.
    const QSize grown = plainSize_.expandedTo(size).expandedTo(QSize(1, 1));
    if (plainSize_.isEmpty()) plainPictureArea_ = QRect(QPoint(0, 0), grown);
    plainSize_ = grown;
    return;
  }
  if (image_.width() >= size.width() && image_.height() >= size.height()) return;
  QImage grown(image_.size().expandedTo(size), QImage::Format_ARGB32_Premultiplied);
  grown.fill(backColor_);
  {
    // The painter ends before the image is taken over: an image still being
    // painted on would be copied whole.
    QPainter p(&grown);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(grown);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  // A see-through back colour is laid into the image before it is shown.
  if (image_.isNull() && backColor_.alpha() != 255) makeImage();
  QPainter p(this);
  const int b = border_ ? kBorderWidth : 0;
  const QRect inner(QPoint(b, b), innerSize());
  // Rectangle by rectangle of what is exposed: each alone is a plain copy,
  // while the exposed region as a whole (the box less the opaque boxes lying
  // on it) would be blended span by span, on helper threads started for it.
  for (const QRect& exposed : event->region()) {
    const QRect area = exposed & inner;
    if (area.isEmpty()) continue;
    p.setClipRect(area);
    if (image_.isNull()) {
      // Back colour and picture straight onto the screen, as the image would
      // hold them.
      p.fillRect(area & QRect(QPoint(b, b), plainSize_), backColor_);
      const QRect shown = area & plainPictureArea_.translated(b, b);
      if (!picture_.isNull() && !shown.isEmpty()) p.drawImage(shown.topLeft(), picture_, shown.translated(-b, -b));
      for (const Piece& piece : pieces_) {
        const QRect pieceArea = area & QRect(piece.at + QPoint(b, b), piece.pixels.size());
        if (!pieceArea.isEmpty())
          p.drawImage(pieceArea.topLeft(), piece.pixels, pieceArea.translated(-piece.at - QPoint(b, b)));
      }
    } else {
      p.drawImage(area.topLeft(), image_, area.translated(-b, -b));
    }
  }
  p.setClipping(false);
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
