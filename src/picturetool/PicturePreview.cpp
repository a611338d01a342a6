// The window's preview area: the picture drawn on a worker thread, centred in its frame, and dragged about when
// larger than the frame.
#include "PicturePreview.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>

#include "PictureEngine.h"
#include "WindowPictures.h"
#include "common/Gradients.h"

namespace mh::snapscale {

PicturePreview::PicturePreview(QWidget* parent) {
  group = new QWidget(parent);
  group->setObjectName(QStringLiteral("previewGroup"));
  picture = new QLabel(group);
  picture->setObjectName(QStringLiteral("previewPicture"));
  picture->setPixmap(QPixmap::fromImage(startPicture()));
  picture->resize(picture->sizeHint());
  picture->installEventFilter(this);
  group->installEventFilter(this);
  // The frame is striped with the gradient, painted again at every resize.
  KeepGradientRows(*group);
}

void PicturePreview::draw(const PictureEngine& engine, const QString& path, const QSize& size,
                          const QSize& thumbnailRoom, const Drawn& drawn) {
  const int generation = ++generation_;
  QPointer<PicturePreview> self(this);
  // The job may outlive the window: it works with a copy of the engine.
  QThreadPool::globalInstance()->start([self, generation, path, size, thumbnailRoom, drawn, engine = engine] {
    const ResizedPicture resized = engine.resizeToBox(path, size.width(), size.height(), false, 0);
    const QImage preview = PictureEngine::toImage(resized);
    const QImage thumb =
        preview.isNull() ? QImage() : engine.fitted(path, thumbnailRoom.width(), thumbnailRoom.height());
    QMetaObject::invokeMethod(
        qApp,
        [self, generation, drawn, preview, thumb] {
          if (!self || generation != self->generation_) return;
          drawn(preview, thumb);
        },
        Qt::QueuedConnection);
  });
}

void PicturePreview::show(const QImage& image, const QString& failedPath) {
  ++generation_;
  if (image.isNull()) {
    // Three lines in the preview: empty, the notice, the path.
    QImage notice(std::max(320, group->width() - 20), 80, QImage::Format_RGB32);
    notice.fill(Qt::white);
    QPainter p(&notice);
    p.drawText(notice.rect(), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("\n文件不可装入\n") + QDir::toNativeSeparators(failedPath));
    p.end();
    picture->setPixmap(QPixmap::fromImage(notice));
  } else {
    picture->setPixmap(QPixmap::fromImage(image));
  }
  picture->resize(picture->pixmap().size());
  centre();
}

void PicturePreview::showOutput(const QImage& output) {
  picture->setPixmap(QPixmap::fromImage(output));
  picture->resize(output.size());
}

void PicturePreview::centre() {
  const QSize frame = group->size(), shown = picture->size();
  picture->move(frame.width() > shown.width() ? (frame.width() - shown.width()) / 2 : 0,
                frame.height() > shown.height() ? (frame.height() - shown.height()) / 2 : 0);
  // The hand shows only over a preview larger than its frame both ways; one
  // larger in one direction is still dragged along it, under the arrow.
  const bool larger = shown.width() > frame.width() && shown.height() > frame.height();
  picture->setCursor(larger ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

bool PicturePreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == group && event->type() == QEvent::Resize) centre();
  if (watched != picture) return QObject::eventFilter(watched, event);
  // Only the mouse cases may treat the event as a mouse event.
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      panning_ = true;
      panFrom_ = mouse->position().toPoint();
      if (picture->cursor().shape() == Qt::OpenHandCursor) picture->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    case QEvent::MouseMove: {
      if (!panning_) break;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The grabbed point stays under the pointer; a direction in which the
      // preview fits its frame does not move.
      QPoint pos = picture->pos();
      const QPoint delta = mouse->position().toPoint() - panFrom_;
      if (picture->width() > group->width())
        pos.setX(std::clamp(pos.x() + delta.x(), group->width() - picture->width(), 0));
      if (picture->height() > group->height())
        pos.setY(std::clamp(pos.y() + delta.y(), group->height() - picture->height(), 0));
      picture->move(pos);
      return true;
    }
    case QEvent::MouseButtonRelease:
      panning_ = false;
      if (picture->cursor().shape() == Qt::ClosedHandCursor) picture->setCursor(Qt::OpenHandCursor);
      return true;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace mh::snapscale
