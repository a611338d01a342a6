#include "AdminFixture.h"
#include "admin/Operators.h"
#include "admin/Permission.h"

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

TEST_F(PermissionTest, VerificationCodes) {
  auto main = db();
  struct Case { const char* name; const char* password; const char* code; };
  const Case cases[] = {
      {"admin", "secret99", "91admin"}, {"admin", "wrong", "90admin"}, {"li", "ordinary1", "11li"},
      {"li", "secret99", "10li"},       {"nobody", "x", "00nobody"},    {"admin", " secret99", "91admin"},
      {"admin", "secret 99", "90admin"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mh::admin::VerifyUserPassword(*main, QString::fromUtf8(c.name), QString::fromUtf8(c.password)),
              QString::fromUtf8(c.code));
  // A quote in a name is a plain character, not SQL.
  EXPECT_EQ(mh::admin::VerifyUserPassword(*main, QStringLiteral("x' OR '1'='1"), QStringLiteral("x")),
            QStringLiteral("00x' OR '1'='1"));
}

TEST_F(PermissionTest, OpenActionPassesWithoutDialogEvenWithNobody) {
  openAction(kPreview);
  db()->execute(QStringLiteral("DELETE FROM usr"));
  EXPECT_TRUE(CheckPermission(kPreview, kPreviewPrompt));
  EXPECT_TRUE(shownLogins.isEmpty());
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(PermissionTest, ReservedActionAdmitsOnlyPrivilegedOperatorWithRightPassword) {
  addRightsRow(kPreview, QStringLiteral("2345678"), QStringLiteral("N"));
  // The logged-in operator plays no part.
  mh::gCurrentUserName = QStringLiteral("admin");
  mh::gCurrentUserLevel = QStringLiteral("9");

  nextLogin = typePassword(QStringLiteral("admin"), QStringLiteral("secret99"));
  EXPECT_TRUE(CheckPermission(kPreview, kPreviewPrompt));
  ASSERT_EQ(shownLogins.size(), 1);
  EXPECT_EQ(shownLogins[0].reason, kPreviewPrompt);
  EXPECT_TRUE(dialogs->messages().isEmpty());

  nextLogin = typePassword(QStringLiteral("li"), QStringLiteral("ordinary1"));
  EXPECT_FALSE(CheckPermission(kPreview, kPreviewPrompt));
  EXPECT_EQ(dialogs->messages(),
            QStringList{QStringLiteral("【票据预览功能】被特权用户专享，您是普通用户【li】没有此权限！")});
  EXPECT_EQ(dialogs->last()->icon, mh::Dialogs::Icon::Warning);

  // A wrong password is told by the dialog; giving up then passes nothing.
  dialogs->shown.clear();
  nextLogin = typePassword(QStringLiteral("admin"), QStringLiteral("guess"));
  EXPECT_FALSE(CheckPermission(kPreview, kPreviewPrompt));
  EXPECT_EQ(dialogs->messages(), QStringList{QStringLiteral("密码错误")});
  EXPECT_EQ(dialogs->last()->title, QStringLiteral("登录验证"));

  EXPECT_EQ(mh::gCurrentUserName, QStringLiteral("admin"));  // a verify never changes who logged in

  // Only the privileged level admits: a row with any other level does not.
  addOperator(QStringLiteral("odd"), QStringLiteral("oddodd1"), QStringLiteral("0"));
  dialogs->shown.clear();
  nextLogin = typePassword(QStringLiteral("odd"), QStringLiteral("oddodd1"));
  EXPECT_FALSE(CheckPermission(kPreview, kPreviewPrompt));
}

TEST_F(PermissionTest, CancelAndMissingOrTamperedRowsAreReserved) {
  // No row at all.
  nextLogin = pressCancel();
  EXPECT_FALSE(CheckPermission(QStringLiteral("票据导入"), QStringLiteral("*票据导入，需要验证权限")));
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
  EXPECT_FALSE(CheckPermission(kPreview, kPreviewPrompt));
  EXPECT_EQ(shownLogins.size(), 2);
}

TEST_F(PermissionTest, MissingDatabaseRefusesWithMessage) {
  QFile::remove(mh::gMainDbPath);
  EXPECT_FALSE(CheckPermission(kPreview, kPreviewPrompt));
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("出错了：")));
  EXPECT_TRUE(shownLogins.isEmpty());
}
