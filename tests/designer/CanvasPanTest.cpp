// The locked bill is panned only while a button is held: a pan whose release
// never reached the canvas does not leave the bill following the pointer.
#include <QTest>

#include "DesignerFixture.h"
#include "Rulers.h"
#include "WindowControls.h"

using namespace mh;

namespace {

class CanvasPanTest : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    addBill("P01", 210, 148);
    addBlock("P01", 1, 10, 10);
    ASSERT_TRUE(open("P01"));
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The canvas takes the welcome page's place, as choosing the bill type in
    // the tree makes it, so the pointer over it reaches the canvas.
    mh::testing::controlsOf(*window).welcomePicture()->hide();
    canvas()->show();
    // A right click locks the bill.
    QTest::mouseClick(canvas(), Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_TRUE(window->openBill().locked);
  }
  QWidget* canvas() { return mh::testing::controlsOf(*window).billCanvas(); }
  // Moves the pointer over the window to at (canvas coordinates) with no
  // button held, as the window system reports it (QTest's widget overload
  // would only set the cursor, which the offscreen platform does not report).
  void pointerTo(QPoint at) {
    QTest::mouseMove(window->windowHandle(), canvas()->mapTo(window.get(), at));
  }
};

TEST_F(CanvasPanTest, APanWhoseReleaseWentElsewhereEndsAtTheNextMove) {
  const QPoint home(kCanvasHomeX, kCanvasHomeY);
  ASSERT_EQ(canvas()->pos(), home);

  // The left button pans; a right click meanwhile unlocks the bill, so the
  // left release comes to the unlocked canvas. The lock button locks it
  // again, and the pointer moves over the canvas with no button held.
  QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseClick(canvas(), Qt::RightButton, {}, QPoint(100, 100));
  ASSERT_FALSE(window->openBill().locked);
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseClick(mh::testing::controlsOf(*window).toolbarButton(ToolbarCommand::Lock), Qt::LeftButton);
  ASSERT_TRUE(window->openBill().locked);
  ASSERT_EQ(canvas()->pos(), home);

  pointerTo(QPoint(160, 130));
  EXPECT_EQ(canvas()->pos(), home);
  pointerTo(QPoint(200, 150));
  EXPECT_EQ(canvas()->pos(), home);

  // A drag with the button held still pans by the pointer's way.
  QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(canvas(), QPoint(148, 76));
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(148, 76));
  EXPECT_EQ(canvas()->pos(), home + QPoint(48, -24));
}

}  // namespace
