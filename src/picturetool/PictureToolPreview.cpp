// The preview of the current picture: made on a worker thread, centred in
// its frame, and dragged about when larger than the frame.
#include "PictureToolWindow.h"

#include <algorithm>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QThreadPool>

#include "PictureEngine.h"

namespace mh::snapscale {

void PictureToolWindow::loadPreview(const QString& path, int listRow) {
  // The size comes from the header at once; the pixels of the preview and
  // the thumbnail are made on a worker thread.
  const QSize size = engine_.pictureSize(path);
  if (size.isValid()) {
    sourceSize_ = size;
    sizes_.fillForPicture(size.width(), size.height());
    refreshSizeBoxes();
  }
  const int generation = ++previewGeneration_;
  const auto w = ResizeGeometry::parseNumber(sizes_.pixels(SizeBoxModel::Width));
  const auto h = ResizeGeometry::parseNumber(sizes_.pixels(SizeBoxModel::Height));
  const int pw = w ? int(ResizeGeometry::roundHalfEven(*w)) : 0;
  const int ph = h ? int(ResizeGeometry::roundHalfEven(*h)) : 0;
  if (!size.isValid() || !ResizeGeometry::sideFits(pw) || !ResizeGeometry::sideFits(ph)) {
    if (!size.isValid()) unreadableEntry(listRow, path);
    showPreviewImage({}, path);
    return;
  }
  QPointer<PictureToolWindow> self(this);
  const QSize inner = thumbnailPicture->contentsRect().size();
  // The job may outlive the window: it works with a copy of the engine.
  QThreadPool::globalInstance()->start([self, generation, path, listRow, pw, ph, inner, engine = engine_] {
    const ResizedPicture picture = engine.resizeToBox(path, pw, ph, false, 0);
    const QImage preview = PictureEngine::toImage(picture);
    const QImage thumb = preview.isNull() ? QImage() : engine.fitted(path, inner.width(), inner.height());
    QMetaObject::invokeMethod(
        qApp,
        [self, generation, path, listRow, preview, thumb] {
          if (!self || generation != self->previewGeneration_) return;
          // The header was sound but the pixels could not be read.
          if (preview.isNull()) self->unreadableEntry(listRow, path);
          self->showThumbnail(thumb);
          self->showPreviewImage(preview, path);
        },
        Qt::QueuedConnection);
  });
}

void PictureToolWindow::showThumbnail(const QImage& thumb) {
  // The box is cleared to its own background colour first: the bands beside
  // a picture of another shape than the box show that colour, not the
  // gradient painted before the first picture.
  const QSize inner = thumbnailPicture->contentsRect().size();
  QPixmap box(inner);
  box.fill(thumbnailPicture->palette().color(QPalette::Button));
  if (!thumb.isNull()) {
    QPainter painter(&box);
    painter.drawImage((inner.width() - thumb.width()) / 2, (inner.height() - thumb.height()) / 2, thumb);
  }
  thumbnailPicture->setPixmap(box);
}

void PictureToolWindow::unreadableEntry(int listRow, const QString& path) {
  // The list may have been made anew meanwhile.
  if (listRow < 0 || files_.pathOf(listRow) != path) return;
  markNotPicture(listRow);
  if (currentFile_ == path) setConvertEnabled(false);
}

void PictureToolWindow::showPreviewImage(const QImage& image, const QString& failedPath) {
  if (image.isNull()) {
    // Three lines in the preview: empty, the notice, the path.
    QImage notice(std::max(320, previewGroup->width() - 20), 80, QImage::Format_RGB32);
    notice.fill(Qt::white);
    QPainter p(&notice);
    p.drawText(notice.rect(), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("\n文件不可装入\n") + QDir::toNativeSeparators(failedPath));
    p.end();
    previewPicture->setPixmap(QPixmap::fromImage(notice));
    thumbnailPicture->clear();
  } else {
    previewPicture->setPixmap(QPixmap::fromImage(image));
  }
  previewPicture->resize(previewPicture->pixmap().size());
  centerPreview();
  Q_EMIT previewShown();
}

void PictureToolWindow::centerPreview() {
  const QSize frame = previewGroup->size(), preview = previewPicture->size();
  previewPicture->move(frame.width() > preview.width() ? (frame.width() - preview.width()) / 2 : 0,
             frame.height() > preview.height() ? (frame.height() - preview.height()) / 2 : 0);
  // The hand shows only over a preview larger than its frame both ways; one
  // larger in one direction is still dragged along it, under the arrow.
  const bool larger = preview.width() > frame.width() && preview.height() > frame.height();
  previewPicture->setCursor(larger ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

bool PictureToolWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == previewGroup && event->type() == QEvent::Resize) centerPreview();
  if (watched != previewPicture) return QMainWindow::eventFilter(watched, event);
  // Only the mouse cases may treat the event as a mouse event.
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      panning_ = true;
      panFrom_ = mouse->position().toPoint();
      if (previewPicture->cursor().shape() == Qt::OpenHandCursor) previewPicture->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    case QEvent::MouseMove: {
      if (!panning_) break;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The grabbed point stays under the pointer; a direction in which the
      // preview fits its frame does not move.
      QPoint pos = previewPicture->pos();
      const QPoint delta = mouse->position().toPoint() - panFrom_;
      if (previewPicture->width() > previewGroup->width())
        pos.setX(std::clamp(pos.x() + delta.x(), previewGroup->width() - previewPicture->width(), 0));
      if (previewPicture->height() > previewGroup->height())
        pos.setY(std::clamp(pos.y() + delta.y(), previewGroup->height() - previewPicture->height(), 0));
      previewPicture->move(pos);
      return true;
    }
    case QEvent::MouseButtonRelease:
      panning_ = false;
      if (previewPicture->cursor().shape() == Qt::ClosedHandCursor) previewPicture->setCursor(Qt::OpenHandCursor);
      return true;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace mh::snapscale
