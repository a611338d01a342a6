// The auto-mode overview dialog: it stands on the column gradient.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "designer/AutoModeOverviewDialog.h"

using namespace mh;

namespace {

// The overview stands on the column gradient: column x in
// RGB(|205 - x|, 175, 255) from the second pixel row down.
TEST(AutoModeOverview, TheDialogStandsOnTheColumnGradient) {
  AutoModeOverviewDialog dialog({{"1", "金额", "0/0", "未设置"}});
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QImage shown = dialog.grab().toImage();
  const int bottom = dialog.height() - 2;  // in the layout's margin
  EXPECT_EQ(shown.pixelColor(2, bottom), QColor(203, 175, 255));
  EXPECT_EQ(shown.pixelColor(205, bottom), QColor(0, 175, 255));
  const int right = dialog.width() - 2;
  EXPECT_EQ(shown.pixelColor(right, 5), QColor(std::min(std::abs(205 - right), 255), 175, 255));
}

}  // namespace
