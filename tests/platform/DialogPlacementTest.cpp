// Where dialogs open: over their owner, or centred on the screen when drawn so, wherever the owner stands.
#include "platform/DialogPlacement.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

// The middle of a rectangle, as a point with halves kept.
QPointF middleOf(const QRect& r) { return {r.x() + r.width() / 2.0, r.y() + r.height() / 2.0}; }

class DialogPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mh::DialogPlacement::install();
    // The owner stands at the screen's left edge, well away from its middle.
    owner.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GT(screen.width(), 500);
  }
  QWidget owner;
  QRect screen;
};

// A dialog marked for the screen opens on the screen's middle however far
// its owner stands from it; any other dialog opens over its owner.
TEST_F(DialogPlacementTest, EachDialogOpensWhereItIsDrawnWhateverTheOwnerStands) {
  struct Case {
    bool onScreen;
    Qt::WindowFlags flags;
  };
  for (const Case& c : {Case{true, Qt::Dialog | Qt::FramelessWindowHint}, Case{true, Qt::Dialog},
                        Case{false, Qt::Dialog | Qt::FramelessWindowHint}, Case{false, Qt::Dialog}}) {
    QDialog dialog(&owner, c.flags);
    dialog.resize(240, 120);
    if (c.onScreen) mh::DialogPlacement::openCentredOnScreen(&dialog);
    dialog.show();
    const QPointF expected = c.onScreen ? middleOf(screen) : middleOf(QRect(0, 0, 300, 200));
    // A decorated dialog's own frame is not known before it is shown: it may
    // stand off by that much.
    const QPointF seen = middleOf(dialog.geometry());
    const double slack = 1.0 + (dialog.frameGeometry().height() - dialog.height());
    EXPECT_NEAR(seen.x(), expected.x(), slack) << c.onScreen << " " << int(c.flags);
    EXPECT_NEAR(seen.y(), expected.y(), slack) << c.onScreen << " " << int(c.flags);
  }
}

// A window that is no dialog (a program's own main window) is placed at once.
TEST_F(DialogPlacementTest, AWindowMarkedForTheScreenIsCentredAtOnce) {
  QWidget window;
  window.resize(400, 300);
  mh::DialogPlacement::openCentredOnScreen(&window);
  EXPECT_NEAR(middleOf(window.geometry()).x(), middleOf(screen).x(), 1.0);
  EXPECT_NEAR(middleOf(window.geometry()).y(), middleOf(screen).y(), 1.0);
}

}  // namespace
