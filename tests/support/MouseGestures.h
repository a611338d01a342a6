#pragma once
// Mouse gestures sent straight to a widget, as the window system would
// deliver them: the pointer's screen position follows the gesture, while the
// widget may move under it (a dragged grip or a panned canvas).
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <optional>

namespace gestures {

// One mouse event at local (coordinates of the widget where it stood when the
// gesture began, origin = its top-left corner on the screen then; without
// origin, where it stands now).
inline void send(QWidget* w, QEvent::Type type, QPointF local, Qt::MouseButton button,
                 Qt::KeyboardModifiers mods = Qt::NoModifier, std::optional<QPointF> origin = {}) {
  const QPointF global = origin ? *origin + local : w->mapToGlobal(local);
  const QPointF now = w->mapFromGlobal(global);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, now, global, type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
  QApplication::sendEvent(w, &e);
}

// A left-button press at from, four moves on the way to to, a release there.
inline void drag(QWidget* w, QPointF from, QPointF to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const QPointF origin = w->mapToGlobal(QPointF(0, 0));
  send(w, QEvent::MouseButtonPress, from, Qt::LeftButton, mods, origin);
  for (int step = 1; step <= 4; ++step) send(w, QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton, mods, origin);
  send(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, mods, origin);
}

}  // namespace gestures
