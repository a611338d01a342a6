#pragma once
// The windows the programs draw centred on the screen open there wherever
// the window they belong to stands: a table of them, each made over an
// owner placed at the screen's top-left corner and shown as the program
// shows it, its middle then compared with the middle of the screen's
// available area.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/DialogPlacement.h"

namespace mhtest {

struct CentredWindow {
  const char* name;
  // Makes the window over owner (a dialog its parent).
  std::function<std::unique_ptr<QWidget>(QWidget& owner)> make;
  // Shows it as the program does; show() when not given.
  std::function<void(QWidget& window)> show = {};
};

// The middle of a rectangle, halves kept.
inline QPointF MiddleOf(const QRect& r) { return {r.x() + r.width() / 2.0, r.y() + r.height() / 2.0}; }

inline void ExpectEachOpensCentredOnScreen(const std::vector<CentredWindow>& windows) {
  mh::DialogPlacement::install();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const CentredWindow& w : windows) {
    // The owner stands at the corner, its middle far from the screen's.
    QWidget owner(nullptr, Qt::Window | Qt::FramelessWindowHint);
    owner.setGeometry(area.x(), area.y(), 300, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner)) << w.name;
    const std::unique_ptr<QWidget> window = w.make(owner);
    ASSERT_TRUE(window) << w.name;
    if (w.show) w.show(*window);
    else window->show();
    ASSERT_TRUE(window->isVisible()) << w.name << " is not shown";
    // A decorated window's frame is not known before it is shown: its
    // middle may stand off by that much.
    const double slack = 1.0 + (window->frameGeometry().height() - window->height());
    const QPointF seen = MiddleOf(window->geometry());
    EXPECT_NEAR(seen.x(), MiddleOf(area).x(), slack) << w.name;
    EXPECT_NEAR(seen.y(), MiddleOf(area).y(), slack) << w.name;
    window->hide();
  }
}

}  // namespace mhtest
