// The status bar alone: each role's text in its own panel, left to right as
// the user reads them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QWidget>

#include "WindowStatusBar.h"

using namespace mh;

TEST(WindowStatusBarTest, EachRoleWritesItsOwnPanelInTheBarsOrder) {
  QWidget window;
  window.resize(640, 480);
  WindowStatusBar bar(window);
  const struct {
    StatusPanel panel;
    int position;  // 1 = leftmost
  } cases[] = {{StatusPanel::Current, 1}, {StatusPanel::Paper, 2}, {StatusPanel::Background, 3},
               {StatusPanel::Position, 4}, {StatusPanel::Mode, 5}, {StatusPanel::Hint, 6}};
  for (const auto& c : cases) bar.setPanelText(c.panel, QStringLiteral("panel %1").arg(c.position));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    const auto* shown = window.findChild<QLabel*>(QStringLiteral("statusBar.Panel%1").arg(c.position));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral("panel %1").arg(c.position));
    EXPECT_EQ(bar.panelText(c.panel), QStringLiteral("panel %1").arg(c.position));
  }
  // Left to right on the bar in the same order.
  window.show();
  bar.place();
  const QStatusBar* statusBar = window.findChild<QStatusBar*>(QStringLiteral("statusBar"));
  ASSERT_NE(statusBar, nullptr);
  for (int position = 1; position < 6; ++position) {
    const auto* left = window.findChild<QLabel*>(QStringLiteral("statusBar.Panel%1").arg(position));
    const auto* right = window.findChild<QLabel*>(QStringLiteral("statusBar.Panel%1").arg(position + 1));
    EXPECT_LT(left->geometry().left(), right->geometry().left()) << position;
  }
}
