// The tools panel: gates before tools, the rights login, the picture tool,
// the template packages that are handed in.
#include <QLabel>
#include <QLineEdit>

#include "AdminFixture.h"
#include "CentredOnScreen.h"
#include "admin/BackupProgressDialog.h"
#include "admin/ExitDialog.h"
#include "admin/LoginDialog.h"
#include "admin/OperatorDialog.h"
#include "admin/RestoreDialog.h"
#include "admin/RightsDialog.h"
#include "admin/ToolsActions.h"
#include "admin/ToolsController.h"
#include "admin/ToolsPanel.h"
#include "common/ProtectedAction.h"

using namespace mh;
using namespace mh::admin;
using admintest::clickButton;
using admintest::offeredIn;
using admintest::typePassword;
using admintest::whenLoginShows;
using Button = ToolsController::Button;

// Notes which tool opened, which gate was asked and which program started.
class RecordingTools : public ToolsActions {
 public:
  // Each gate's action text is recorded in call order, and the answer is the single `pass` flag,
  // so a test refuses or passes every gate at once.
  bool passGate(ProtectedAction action) override {
    gates << ActionText(action);
    return pass;
  }
  // The program is recorded and success is always reported. A failure seen at the picture tool
  // therefore comes from the panel's own check before any program starts.
  bool startProgram(const QString& program) override {
    started << program;
    return true;
  }
  void showOrganisation() override { opened << QStringLiteral("OrganisationDialog"); }
  void showOperators() override { opened << QStringLiteral("OperatorDialog"); }
  // The setter is appended to the name so a test can check which operator the rights dialog was
  // opened for.
  void showRights(const QString& setter) override { opened << QStringLiteral("RightsDialog:") + setter; }
  void showRestore() override { opened << QStringLiteral("RestoreDialog"); }
  QString backUpInto(const QString&) override { return QString(); }
  // Export and import both answer with `packagesFinish`, so one flag decides whether either
  // template package tool completes once connected.
  bool templatePackagesConnected() const override { return packagesConnected; }
  bool exportTemplates() override { return packagesFinish; }
  bool importTemplates() override { return packagesFinish; }

  // The defaults are: every gate passes, packages are not connected, and package tools do not
  // finish. Tests change these flags mid-test to walk the panel through each branch.
  bool pass = true;
  bool packagesConnected = false;
  bool packagesFinish = false;
  // The lists only grow, so tests compare them whole, by their last entry, or by a leading slice.
  QStringList gates, opened, started;
};

class ToolsPanelTest : public admintest::AdminFixture {
 protected:
  // The two operators give the rights tests one privileged and one ordinary login, with the
  // passwords the login handlers type.
  void SetUp() override {
    AdminFixture::SetUp();
    addOperator(QStringLiteral("admin"), QStringLiteral("adminpass"), QStringLiteral("9"));
    addOperator(QStringLiteral("张三"), QStringLiteral("zhang123"), QStringLiteral("1"));
  }

  // A click as the panel makes it: when the panel closes, its tool opens.
  bool click(ToolsController& tools, Button button) {
    // The pending tool is taken and run only when the click closes the panel. When the panel stays
    // open, nothing pending is run, so `opened` stays untouched.
    const bool closes = tools.click(button);
    if (closes)
      if (auto next = tools.takePending()) next();
    return closes;
  }

  // Shared by every controller a test builds, so recordings accumulate across clicks.
  RecordingTools actions;
};

TEST_F(ToolsPanelTest, ARefusedGateLeavesThePanelOpenAPassedOneOpensTheTool) {
  ToolsController tools(actions, loggedIn);
  actions.pass = false;
  // Backup is refused here too, so the first four gates recorded are these four buttons in this
  // order.
  for (Button b : {Button::Organisation, Button::Operators, Button::Restore, Button::Backup}) EXPECT_FALSE(click(tools, b));
  EXPECT_TRUE(actions.opened.isEmpty());
  actions.pass = true;
  for (Button b : {Button::Organisation, Button::Operators, Button::Restore}) EXPECT_TRUE(click(tools, b));
  EXPECT_EQ(actions.opened, (QStringList{"OrganisationDialog", "OperatorDialog", "RestoreDialog"}));
  // Only the first four entries are checked because the passing loop below appends its own gates
  // after them.
  EXPECT_EQ(actions.gates.mid(0, 4), (QStringList{"公司LOGO等信息设定", "用户信息与登录设置", "软件恢复", "软件备份"}));
}

TEST_F(ToolsPanelTest, RightsNeedAPrivilegedOperator) {
  ToolsController tools(actions, loggedIn);
  // A privileged operator logged in at start-up is not asked again.
  loggedIn.logIn(QStringLiteral("admin"), OperatorLevel::Privileged);
  EXPECT_TRUE(click(tools, Button::Rights));
  EXPECT_EQ(actions.opened, QStringList{"RightsDialog:admin"});
  EXPECT_TRUE(shownLogins.isEmpty());

  loggedIn.logIn(QStringLiteral("张三"), OperatorLevel::Ordinary);
  // With no login answer prepared the login is cancelled, so the panel stays open and `opened`
  // still holds only the first entry.
  EXPECT_FALSE(click(tools, Button::Rights));  // cancelled
  nextLogin = typePassword(QStringLiteral("张三"), QStringLiteral("zhang123"));
  // The ordinary operator's correct password still fails the rights check, and the refusal names
  // that operator.
  EXPECT_FALSE(click(tools, Button::Rights));
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("您是普通用户【张三】不能设置“权限控制”！"));
  nextLogin = typePassword(QStringLiteral("admin"), QStringLiteral("adminpass"));
  // A privileged login at the prompt opens the rights dialog with that operator passed as the
  // setter.
  EXPECT_TRUE(click(tools, Button::Rights));
  EXPECT_EQ(actions.opened.last(), QStringLiteral("RightsDialog:admin"));
  EXPECT_EQ(shownLogins.last().reason, QStringLiteral("*设置权限控制，需要验证特权用户权限"));
}

TEST_F(ToolsPanelTest, PictureToolAndTemplatePackages) {
  ToolsController tools(actions, loggedIn);
  // Before the tool file exists, the click reports a critical message and the panel stays open.
  EXPECT_FALSE(click(tools, Button::PictureTool));
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("图片批改工具丢失！"));
  EXPECT_EQ(dialogs->last()->icon, Dialogs::Icon::Critical);
  // Writing the file under the fixture folder is enough for the panel to find the tool and hand it
  // to `startProgram` exactly once.
  folder.write(QStringLiteral("tools/snapscale"), "#!/bin/sh\n");
  EXPECT_TRUE(click(tools, Button::PictureTool));
  EXPECT_EQ(actions.started.size(), 1);

  // Not handed in: the panel says so and stays.
  EXPECT_FALSE(click(tools, Button::TemplateExport));
  EXPECT_TRUE(dialogs->messages().last().contains(QStringLiteral("尚未接入")));
  actions.packagesConnected = true;
  // Connected but `packagesFinish` is false, so import reports failure and the panel does not
  // close.
  EXPECT_FALSE(click(tools, Button::TemplateImport));  // its gate refused: the panel stays
  actions.packagesFinish = true;
  EXPECT_TRUE(click(tools, Button::TemplateImport));
  EXPECT_TRUE(click(tools, Button::Close));
}

// The panel and the administration's dialogs drawn centred on the screen
// open there wherever the main window stands.
TEST_F(ToolsPanelTest, TheDialogsDrawnCentredOnTheScreenOpenThere) {
  // The controller must be prepared before a `LoginDialog` is built on it for the centring check.
  LoginController login(LoginMode::Load, QStringLiteral("*登录验证"));
  ASSERT_TRUE(login.prepare());
  const QString backups = folder.file(QStringLiteral("backups/20240102_030405_123/"));
  // Each entry builds its dialog owned by the helper's window, so centring is checked against the
  // screen rather than the owner's position.
  mhtest::ExpectEachOpensCentredOnScreen({
      {"ToolsPanel", [&](QWidget& owner) { return std::make_unique<ToolsPanel>(actions, loggedIn, &owner); }},
      {"OperatorDialog", [&](QWidget& owner) { return std::make_unique<OperatorDialog>(loggedIn, &owner); }},
      {"LoginDialog", [&](QWidget& owner) { return std::make_unique<LoginDialog>(login, &owner); }},
      {"RightsDialog", [&](QWidget& owner) { return std::make_unique<RightsDialog>(QStringLiteral("admin"), &owner); }},
      {"ExitDialog", [&](QWidget& owner) { return std::make_unique<ExitDialog>(&owner); }},
      // Its backup starts once the events run, after the check.
      {"BackupProgressDialog", [&](QWidget& owner) { return std::make_unique<BackupProgressDialog>(backups, &owner); }},
      {"RestoreDialog", [&](QWidget& owner) { return std::make_unique<RestoreDialog>(&owner); }},
  });
  // The check builds the backup dialog without running its events, so the backup folder is still
  // absent afterwards.
  EXPECT_FALSE(QFileInfo::exists(backups));
}

// Refused at the rights button, the password dialog stays loaded and hidden:
// the next press offers the operator just refused, with an empty password
// box.
TEST_F(ToolsPanelTest, TheRightsLoginKeptAfterARefusalOffersTheOperatorJustRefused) {
  ToolsController tools(actions, loggedIn);
  SetLoginPresenter({});  // the real dialog
  QStringList offered;
  // The first login moves the operator selection down one entry and submits the ordinary
  // operator's password, which the rights check refuses.
  whenLoginShows([&](LoginDialog& dialog) {
    offered << offeredIn(dialog).join(u',');
    dialog.operatorCombo->setFocus();
    QTest::keyClick(dialog.operatorCombo, Qt::Key_Down);
    QTest::keyClicks(dialog.passwordEdit, QStringLiteral("zhang123"));
    clickButton(dialog.okButton);
  });
  EXPECT_FALSE(click(tools, Button::Rights));
  EXPECT_EQ(dialogs->messages(), QStringList{QStringLiteral("您是普通用户【张三】不能设置“权限控制”！")});
  // The second showing must arrive with an empty password box and the rights reason, and is then
  // cancelled.
  whenLoginShows([&](LoginDialog& dialog) {
    offered << offeredIn(dialog).join(u',');
    EXPECT_TRUE(dialog.passwordEdit->text().isEmpty());
    EXPECT_EQ(dialog.reasonLabel->text(), QStringLiteral("*设置权限控制，需要验证特权用户权限"));
    clickButton(dialog.cancelButton);
  });
  EXPECT_FALSE(click(tools, Button::Rights));
  // The marked entry moves from the first operator to the one just refused, showing that the kept
  // dialog remembers the refused choice.
  EXPECT_EQ(offered, (QStringList{"*admin,张三", "admin,*张三"}));
  EXPECT_TRUE(actions.opened.isEmpty());
}
