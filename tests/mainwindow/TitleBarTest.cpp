// The title bar: the organisation's names and logo, from the settings at
// start-up and from administration afterwards, behind their gate.
#include <gtest/gtest.h>

#include <QImage>

#include "ClickableLabel.h"
#include "MainWindowFixture.h"
#include "TitleBar.h"
#include "WindowControls.h"
#include "admin/OrganisationController.h"
#include "common/IniSettings.h"

using namespace mh;

class TitleBarTest : public MainWindowFixture {};

// Only an upper-case Y turns the organisation title on. A lower-case y leaves the program's own
// name in the title.
TEST_F(TitleBarTest, OrganisationTitleOnlyWithExactlyY) {
  WriteIniValue("公司参数", "名称", "测试有限公司");
  WriteIniValue("公司参数", "缩写", "TEST");
  WriteIniValue("公司参数", "启用LOGO", "y");
  ASSERT_TRUE(loadWindow());
  EXPECT_EQ(mh::testing::controlsOf(*window).organisationNameLabel()->text(), QStringLiteral("墨衡票印通"));
  // The window is dropped so the next loadWindow reads the changed settings afresh at start-up.
  window.reset();

  WriteIniValue("公司参数", "启用LOGO", "Y");
  // The logo's own size, 80 by 54, shows that the picture in the title is the one loaded from
  // skin/CORP_LOGO.jpg.
  QImage logo(80, 54, QImage::Format_RGB32);
  logo.fill(Qt::red);
  logo.save(folder.file(QStringLiteral("skin/CORP_LOGO.jpg")));
  ASSERT_TRUE(loadWindow());
  EXPECT_EQ(mh::testing::controlsOf(*window).organisationNameLabel()->text(), QStringLiteral("测试有限公司"));
  EXPECT_EQ(mh::testing::controlsOf(*window).organisationShortNameLabel()->text(), QStringLiteral("TEST"));
  EXPECT_EQ(mh::testing::controlsOf(*window).logoPicture()->picture().size(), QSize(80, 54));
}

// Both the name label and the logo go through the gate named 公司LOGO等信息设定. A denied gate logs one
// entry per click and never opens the organisation dialog; an allowed one opens it once.
TEST_F(TitleBarTest, TheOrganisationLabelAndLogoPassTheGate) {
  ASSERT_TRUE(loadWindow());
  window->show();
  int shown = 0;
  admin->organisation = [&] { ++shown; };
  gateAnswer = false;
  emit static_cast<ClickableLabel*>(mh::testing::controlsOf(*window).organisationNameLabel())->clicked();
  emit mh::testing::controlsOf(*window).logoPicture()->clicked();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(gates, (QStringList{"公司LOGO等信息设定", "公司LOGO等信息设定"}));
  gateAnswer = true;
  emit static_cast<ClickableLabel*>(mh::testing::controlsOf(*window).organisationNameLabel())->clicked();
  EXPECT_EQ(shown, 1);
}

// What the organisation dialog saved stands in the title at once; a branding
// without a logo leaves the logo shown.
TEST_F(TitleBarTest, BrandingShowsAtOnceAndKeepsTheLogoWithoutOne) {
  ASSERT_TRUE(loadWindow());
  QImage logo(60, 40, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  ASSERT_TRUE(logo.save(folder.file(QStringLiteral("skin/CORP_LOGO.jpg"))));
  const mh::testing::WindowControls controls = mh::testing::controlsOf(*window);

  // showBranding takes the name, the short name and a logo path, and puts them in the title at
  // once without reloading the window.
  window->titleBar().showBranding(
      {QStringLiteral("新公司"), QStringLiteral("NEW"), folder.file(QStringLiteral("skin/CORP_LOGO.jpg"))});
  EXPECT_EQ(controls.organisationNameLabel()->text(), QStringLiteral("新公司"));
  EXPECT_EQ(controls.organisationShortNameLabel()->text(), QStringLiteral("NEW"));
  EXPECT_EQ(controls.logoPicture()->picture().size(), QSize(60, 40));

  // An empty logo path leaves the earlier 60 by 40 picture in place.
  window->titleBar().showBranding({QStringLiteral("另一家"), QStringLiteral("ANOTHER"), QString()});
  EXPECT_EQ(controls.organisationNameLabel()->text(), QStringLiteral("另一家"));
  EXPECT_EQ(controls.organisationShortNameLabel()->text(), QStringLiteral("ANOTHER"));
  EXPECT_EQ(controls.logoPicture()->picture().size(), QSize(60, 40));
}
