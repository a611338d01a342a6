// Borderless windows dragged by a picture: they follow the left button only, and a move without it ends the drag.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/WindowDrag.h"

using namespace mh;

namespace {
void send(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
  const QPointF local = w->mapFromGlobal(global);
  QMouseEvent e(type, local, local, global, button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
}  // namespace

TEST(WindowDrag, DraggingAPictureMovesItsWindowWhileTheLeftButtonIsHeld) {
  QWidget window;
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setGeometry(100, 100, 300, 200);
  auto* picture = new QWidget(&window);
  picture->setGeometry(0, 0, 300, 40);
  window.show();
  WindowDrag::install(picture, &window);
  const QPoint start = window.frameGeometry().topLeft() + QPoint(10, 10);

  send(picture, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  send(picture, QEvent::MouseMove, start + QPoint(50, 30), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(150, 130));

  send(picture, QEvent::MouseButtonRelease, start + QPoint(50, 30), Qt::LeftButton, Qt::NoButton);
  send(picture, QEvent::MouseMove, start + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(150, 130));  // released: stays

  send(picture, QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
  send(picture, QEvent::MouseMove, start + QPoint(5, 5), Qt::NoButton, Qt::RightButton);
  EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(150, 130));  // only the left button drags
}

// A press whose release went to another window (one opened by the press, or a
// window manager's grab) leaves no drag behind: the first move without the
// button ends it, so a later move, even with the button held again, leaves
// the window where it is.
TEST(WindowDrag, AMoveWithoutTheButtonEndsTheDrag) {
  QWidget window;
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setGeometry(100, 100, 300, 200);
  auto* picture = new QWidget(&window);
  picture->setGeometry(0, 0, 300, 40);
  picture->setMouseTracking(true);
  window.show();
  WindowDrag::install(picture, &window);
  const QPoint start = window.frameGeometry().topLeft() + QPoint(10, 10);

  send(picture, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  send(picture, QEvent::MouseMove, start + QPoint(40, 20), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(100, 100));
  send(picture, QEvent::MouseMove, start + QPoint(60, 30), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(100, 100));

  // A new press starts a new drag from where the pointer is.
  send(picture, QEvent::MouseButtonPress, start + QPoint(60, 30), Qt::LeftButton, Qt::LeftButton);
  send(picture, QEvent::MouseMove, start + QPoint(70, 25), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(110, 95));
}
