// The permission gate before a protected action: open and reserved rights rows, the privileged password it asks
// for, tampered or missing rows, and each action's stored text and prompt.
#include "AdminFixture.h"
#include "admin/Operators.h"
#include "admin/Permission.h"
#include "common/IniSettings.h"
#include "common/MainDatabasePath.h"

using namespace admintest;
using mh::admin::CheckPermission;

namespace {

const QString kPreview = QStringLiteral("票据预览功能");
const QString kPreviewPrompt = QStringLiteral("*票据预览，需要验证权限");

class PermissionTest : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    addOperator(QStringLiteral("admin"), QStringLiteral("secret99"), QStringLiteral("9"));
    addOperator(QStringLiteral("li"), QStringLiteral("ordinary1"), QStringLiteral("1"));
  }
};

}  // namespace

TEST_F(PermissionTest, PasswordChecks) {
  auto main = db();
  using Outcome = mh::admin::PasswordCheck::Outcome;
  using mh::admin::OperatorLevel;
  struct Case {
    const char* name;
    const char* password;
    Outcome outcome;
    const char* levelFlag;
    OperatorLevel level;
  };
  const Case cases[] = {
      {"admin", "secret99", Outcome::RightPassword, "9", OperatorLevel::Privileged},
      {"admin", "wrong", Outcome::WrongPassword, "9", OperatorLevel::Privileged},
      {"li", "ordinary1", Outcome::RightPassword, "1", OperatorLevel::Ordinary},
      {"li", "secret99", Outcome::WrongPassword, "1", OperatorLevel::Ordinary},
      {"nobody", "x", Outcome::NoSuchOperator, "", OperatorLevel::Unrecognised},
      {"admin", " secret99", Outcome::RightPassword, "9", OperatorLevel::Privileged},
      {"admin", "secret 99", Outcome::WrongPassword, "9", OperatorLevel::Privileged},
      // A quote in a name is a plain character, not SQL.
      {"x' OR '1'='1", "x", Outcome::NoSuchOperator, "", OperatorLevel::Unrecognised},
  };
  for (const Case& c : cases) {
    const auto check = mh::admin::VerifyUserPassword(*main, QString::fromUtf8(c.name), QString::fromUtf8(c.password));
    EXPECT_EQ(check.outcome, c.outcome) << c.name << " " << c.password;
    EXPECT_EQ(check.name, QString::fromUtf8(c.name));
    EXPECT_EQ(check.levelFlag, QString::fromUtf8(c.levelFlag)) << c.name;
    EXPECT_EQ(check.level(), c.level) << c.name;
  }
}

TEST_F(PermissionTest, OpenActionPassesWithoutDialogEvenWithNobody) {
  openAction(kPreview);
  db()->execute(QStringLiteral("DELETE FROM usr"));
  EXPECT_TRUE(CheckPermission(mh::ProtectedAction::BillPreview));
  EXPECT_TRUE(shownLogins.isEmpty());
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(PermissionTest, ReservedActionAdmitsOnlyPrivilegedOperatorWithRightPassword) {
  addRightsRow(kPreview, QStringLiteral("2345678"), QStringLiteral("N"));
  // The logged-in operator plays no part: the gate is never handed one.

  nextLogin = typePassword(QStringLiteral("admin"), QStringLiteral("secret99"));
  EXPECT_TRUE(CheckPermission(mh::ProtectedAction::BillPreview));
  ASSERT_EQ(shownLogins.size(), 1);
  EXPECT_EQ(shownLogins[0].reason, kPreviewPrompt);
  EXPECT_TRUE(dialogs->messages().isEmpty());

  nextLogin = typePassword(QStringLiteral("li"), QStringLiteral("ordinary1"));
  EXPECT_FALSE(CheckPermission(mh::ProtectedAction::BillPreview));
  EXPECT_EQ(dialogs->messages(),
            QStringList{QStringLiteral("【票据预览功能】被特权用户专享，您是普通用户【li】没有此权限！")});
  EXPECT_EQ(dialogs->last()->icon, mh::Dialogs::Icon::Warning);

  // A wrong password is told by the dialog; giving up then passes nothing.
  dialogs->shown.clear();
  nextLogin = typePassword(QStringLiteral("admin"), QStringLiteral("guess"));
  EXPECT_FALSE(CheckPermission(mh::ProtectedAction::BillPreview));
  EXPECT_EQ(dialogs->messages(), QStringList{QStringLiteral("密码错误")});
  EXPECT_EQ(dialogs->last()->title, QStringLiteral("登录验证"));

  // Only the privileged level admits: a row with any other level does not.
  addOperator(QStringLiteral("odd"), QStringLiteral("oddodd1"), QStringLiteral("0"));
  dialogs->shown.clear();
  nextLogin = typePassword(QStringLiteral("odd"), QStringLiteral("oddodd1"));
  EXPECT_FALSE(CheckPermission(mh::ProtectedAction::BillPreview));
}

// After a refusal the dialog stays loaded: shown again it is not prepared
// again, so it offers the operator just refused with the list it had; a
// cancel unloads it, and the next showing is prepared afresh.
TEST_F(PermissionTest, TheDialogKeptAfterARefusalOffersTheOperatorChosenLast) {
  addRightsRow(kPreview, QStringLiteral("2345678"), QStringLiteral("N"));
  mh::WriteIniValue(QStringLiteral("用户"), QStringLiteral("上次登录"), QStringLiteral("admin"));
  const auto chosen = [this](int showing) {
    const ShownLogin& shown = shownLogins.at(showing);
    return shown.selected >= 0 ? shown.operators.at(shown.selected) : QString();
  };

  nextLogin = typePassword(QStringLiteral("li"), QStringLiteral("ordinary1"));
  EXPECT_FALSE(CheckPermission(mh::ProtectedAction::BillPreview));
  addOperator(QStringLiteral("wang"), QStringLiteral("wangwang1"), QStringLiteral("1"));
  nextLogin = pressCancel();
  EXPECT_FALSE(CheckPermission(mh::ProtectedAction::BillPreview));
  EXPECT_FALSE(CheckPermission(mh::ProtectedAction::BillPreview));

  ASSERT_EQ(shownLogins.size(), 3);
  EXPECT_EQ(chosen(0), QStringLiteral("admin"));
  EXPECT_EQ(chosen(1), QStringLiteral("li"));
  EXPECT_EQ(shownLogins[1].operators, (QStringList{"admin", "li"}));
  EXPECT_EQ(shownLogins[1].reason, kPreviewPrompt);
  EXPECT_EQ(chosen(2), QStringLiteral("admin"));
  EXPECT_EQ(shownLogins[2].operators, (QStringList{"admin", "li", "wang"}));
}

TEST_F(PermissionTest, CancelAndMissingOrTamperedRowsAreReserved) {
  // No row at all.
  nextLogin = pressCancel();
  EXPECT_FALSE(CheckPermission(mh::ProtectedAction::TemplateImport));
  EXPECT_TRUE(dialogs->shown.isEmpty());  // cancelling shows nothing
  ASSERT_EQ(shownLogins.size(), 1);
  EXPECT_EQ(shownLogins[0].reason, QStringLiteral("*票据导入，需要验证权限"));

  // A seal copied from another row, a blank row and "N" do not open an action.
  openAction(QStringLiteral("票据导出"), QStringLiteral("3456789"));
  addRightsRow(kPreview, QStringLiteral("4567890"), mh::admin::ParamDigest(QStringLiteral("3456789")));
  addRightsRow(QStringLiteral("软件备份"), QString(), QString());
  addRightsRow(QStringLiteral("软件恢复"), QStringLiteral("5678901"), QStringLiteral("N"));
  EXPECT_TRUE(mh::admin::IsActionUnprotected(QStringLiteral("票据导出")));
  EXPECT_FALSE(mh::admin::IsActionUnprotected(kPreview));
  EXPECT_FALSE(mh::admin::IsActionUnprotected(QStringLiteral("软件备份")));
  EXPECT_FALSE(mh::admin::IsActionUnprotected(QStringLiteral("软件恢复")));
  EXPECT_FALSE(CheckPermission(mh::ProtectedAction::BillPreview));
  EXPECT_EQ(shownLogins.size(), 2);
}

TEST_F(PermissionTest, MissingDatabaseRefusesWithMessage) {
  QFile::remove(mh::MainDatabasePath());
  EXPECT_FALSE(CheckPermission(mh::ProtectedAction::BillPreview));
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("出错了：")));
  EXPECT_TRUE(shownLogins.isEmpty());
}

TEST(ProtectedActionTableTest, EveryActionCarriesTheDeliveredTextAndItsPrompt) {
  // The stored texts come from the delivered action list, one a line in the
  // enum's order; the prompts are the ones the password dialog has always shown.
  QFile file(QStringLiteral(MH_SOURCE_DIR "/program/billcan.txt.utf8"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList delivered;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) delivered.append(line.trimmed());
  ASSERT_EQ(delivered.size(), mh::kProtectedActionCount);

  using mh::ProtectedAction;
  const struct {
    ProtectedAction action;
    const char* prompt;
  } expected[] = {
      {ProtectedAction::BillSetupWizard, "*运行票据设置向导，需要验证权限"},
      {ProtectedAction::BillPreview, "*票据预览，需要验证权限"},
      {ProtectedAction::BatchPrint, "*批量打印功能，需要验证权限"},
      {ProtectedAction::QueryConditions, "*设置查询条件，需要验证权限"},
      {ProtectedAction::ReportWizard, "*运行报表设置向导，需要验证权限"},
      {ProtectedAction::FinalPrint, "*正式打印功能，需要验证权限"},
      {ProtectedAction::StartNumberChange, "*号码控制起始号修改，需要验证权限"},
      {ProtectedAction::BillPictureChange, "*修改删除票据图片，需要验证权限"},
      {ProtectedAction::BillTypeDelete, "*删除票据品种，需要验证权限"},
      {ProtectedAction::CategoryDelete, "*删除票据大类，需要验证权限"},
      {ProtectedAction::TemplateImport, "*票据导入，需要验证权限"},
      {ProtectedAction::TemplateExport, "*票据导出，需要验证权限"},
      {ProtectedAction::Backup, "*软件备份功能，需要验证权限"},
      {ProtectedAction::Restore, "*软件恢复功能，需要验证权限"},
      {ProtectedAction::OperatorSettings, "*用户信息与登录设置，需要验证权限"},
      {ProtectedAction::OrganisationSettings, "*公司LOGO等信息设定，需要验证权限"},
      {ProtectedAction::SignatureChange, "*更换电子签名图，需要验证权限"},
      {ProtectedAction::SignatureClear, "*清除电子签名图，需要验证权限"},
  };
  ASSERT_EQ(std::size(expected), std::size(mh::AllProtectedActions()));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ProtectedAction action = expected[i].action;
    EXPECT_EQ(mh::AllProtectedActions()[i], action) << i;
    EXPECT_EQ(mh::ActionText(action), delivered.at(static_cast<int>(i))) << i;
    EXPECT_EQ(mh::ActionPrompt(action), QString::fromUtf8(expected[i].prompt)) << i;
  }
}
