#pragma once
// Mouse gestures sent straight to a widget, as the window system would
// deliver them: the pointer's screen position follows the gesture, while the
// widget may move under it (a dragged grip or a panned canvas).
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTest>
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

// Opens the drop-down list and clicks its first item that begins with
// prefix, as the user picks an item with the mouse; false when none does.
inline bool pickFromList(QComboBox* list, const QString& prefix) {
  int index = -1;
  for (int i = 0; i < list->count() && index < 0; ++i)
    if (list->itemText(i).startsWith(prefix)) index = i;
  if (index < 0) return false;
  // What the press on the list does: it takes the focus and opens the
  // drop-down (a click into a list just opened would count as part of that
  // press's double click).
  list->setFocus(Qt::MouseFocusReason);
  list->showPopup();
  QAbstractItemView* view = list->view();
  if (!view->isVisible()) return false;
  const QPoint at = view->visualRect(view->model()->index(index, list->modelColumn())).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  return true;
}

}  // namespace gestures
