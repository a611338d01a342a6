// Borderless windows are moved by dragging their background or a picture on them: the window follows the pointer from
// a left press to the release, and only while the left button is held.
#include "WindowDrag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace mh {

namespace {

// Only a Wayland compositor is handed the move (see the header).
bool CompositorMovesWindows() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

WindowDrag* WindowDrag::install(QWidget* handle, QWidget* window, Buttons buttons) {
  return new WindowDrag(handle, window ? window : handle->window(), buttons);
}

WindowDrag::WindowDrag(QWidget* handle, QWidget* window, Buttons buttons)
    : QObject(handle), window_(window), buttons_(buttons) {
  handle->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      // A second button pressed while the first is held does not start the
      // drag over.
      if (e->button() == Qt::NoButton || (dragging_ && e->button() != button_ && (e->buttons() & button_))) break;
      if (buttons_ == Buttons::Left && e->button() != Qt::LeftButton) break;
      if (CompositorMovesWindows()) {
        if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemMove()) break;
      }
      dragging_ = true;
      button_ = e->button();
      offset_ = e->globalPosition().toPoint() - window_->frameGeometry().topLeft();
      break;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (!dragging_) break;
      // A move without the button means its release went elsewhere (to a
      // window opened meanwhile): the drag is over.
      if (!(e->buttons() & button_)) {
        dragging_ = false;
        break;
      }
      window_->move(e->globalPosition().toPoint() - offset_);
      break;
    }
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == button_) dragging_ = false;
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace mh
