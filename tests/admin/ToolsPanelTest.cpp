// The tools panel: gates before tools, the rights login, the picture tool,
// the template packages that are handed in.
#include "AdminFixture.h"
#include "admin/ToolsController.h"
#include "common/ProtectedAction.h"

using namespace mh;
using namespace mh::admin;
using admintest::typePassword;
using Button = ToolsController::Button;

class ToolsPanelTest : public admintest::AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    addOperator(QStringLiteral("admin"), QStringLiteral("adminpass"), QStringLiteral("9"));
    addOperator(QStringLiteral("张三"), QStringLiteral("zhang123"), QStringLiteral("1"));
    targets.organisation = [this] { opened << QStringLiteral("OrganisationDialog"); };
    targets.operators = [this] { opened << QStringLiteral("OperatorDialog"); };
    targets.rights = [this](const QString& setter) { opened << QStringLiteral("RightsDialog:") + setter; };
    targets.restore = [this] { opened << QStringLiteral("RestoreDialog"); };
  }

  // A click as the panel makes it: when the panel closes, its tool opens.
  bool click(ToolsController& tools, Button button) {
    const bool closes = tools.click(button);
    if (closes)
      if (auto next = tools.takePending()) next();
    return closes;
  }

  ToolTargets targets;
  QStringList opened;
};

TEST_F(ToolsPanelTest, ARefusedGateLeavesThePanelOpenAPassedOneOpensTheTool) {
  ToolsController tools(targets, loggedIn);
  QStringList gates;
  bool pass = false;
  tools.checkPermission = [&](mh::ProtectedAction action) {
    gates << mh::ActionText(action);
    return pass;
  };
  for (Button b : {Button::Logo, Button::Clerk, Button::Restore, Button::BK}) EXPECT_FALSE(click(tools, b));
  EXPECT_TRUE(opened.isEmpty());
  pass = true;
  for (Button b : {Button::Logo, Button::Clerk, Button::Restore}) EXPECT_TRUE(click(tools, b));
  EXPECT_EQ(opened, (QStringList{"OrganisationDialog", "OperatorDialog", "RestoreDialog"}));
  EXPECT_EQ(gates.mid(0, 4), (QStringList{"公司LOGO等信息设定", "用户信息与登录设置", "软件恢复", "软件备份"}));
}

TEST_F(ToolsPanelTest, RightsNeedAPrivilegedOperator) {
  ToolsController tools(targets, loggedIn);
  // A privileged operator logged in at start-up is not asked again.
  loggedIn.logIn(QStringLiteral("admin"), OperatorLevel::Privileged);
  EXPECT_TRUE(click(tools, Button::ClerkVIP));
  EXPECT_EQ(opened, QStringList{"RightsDialog:admin"});
  EXPECT_TRUE(shownLogins.isEmpty());

  loggedIn.logIn(QStringLiteral("张三"), OperatorLevel::Ordinary);
  EXPECT_FALSE(click(tools, Button::ClerkVIP));  // cancelled
  nextLogin = typePassword(QStringLiteral("张三"), QStringLiteral("zhang123"));
  EXPECT_FALSE(click(tools, Button::ClerkVIP));
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("您是普通用户【张三】不能设置“权限控制”！"));
  nextLogin = typePassword(QStringLiteral("admin"), QStringLiteral("adminpass"));
  EXPECT_TRUE(click(tools, Button::ClerkVIP));
  EXPECT_EQ(opened.last(), QStringLiteral("RightsDialog:admin"));
  EXPECT_EQ(shownLogins.last().reason, QStringLiteral("*设置权限控制，需要验证特权用户权限"));
}

TEST_F(ToolsPanelTest, PictureToolAndTemplatePackages) {
  ToolsController tools(targets, loggedIn);
  QStringList started;
  tools.startDetached = [&](const QString& program) {
    started << program;
    return true;
  };
  EXPECT_FALSE(click(tools, Button::Resizer));
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("图片批改工具丢失！"));
  EXPECT_EQ(dialogs->last()->icon, Dialogs::Icon::Critical);
  folder.write(QStringLiteral("tools/snapscale"), "#!/bin/sh\n");
  EXPECT_TRUE(click(tools, Button::Resizer));
  EXPECT_EQ(started.size(), 1);

  // Not handed in: the panel says so and stays.
  EXPECT_FALSE(click(tools, Button::Out));
  EXPECT_TRUE(dialogs->messages().last().contains(QStringLiteral("尚未接入")));
  bool finished = false;
  targets.templateImport = [&] { return finished; };
  ToolsController connected(targets, loggedIn);
  EXPECT_FALSE(click(connected, Button::In));  // its gate refused: the panel stays
  finished = true;
  EXPECT_TRUE(click(connected, Button::In));
  EXPECT_TRUE(click(connected, Button::Close));
}
