// The login dialog and the start-up login: the operator list, the password check, the forced change of the
// first password, and the dialog's controls, border and frame at their places.
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "AdminFixture.h"
#include "admin/LoginDialog.h"
#include "admin/InitialPassword.h"
#include "admin/Operators.h"
#include "admin/Permission.h"
#include "admin/SignatureOwner.h"
#include "admin/StartupLogin.h"
#include "common/IniSettings.h"
#include "common/MainDatabasePath.h"

using namespace admintest;
using mh::admin::LoginController;
using mh::admin::LoginMode;
using mh::admin::RunStartupLogin;

namespace {

class LoginTest : public AdminFixture {};

}  // namespace

TEST_F(LoginTest, NoOperatorsOrWaivedLoginAsksNothing) {
  auto result = RunStartupLogin(loggedIn);
  EXPECT_TRUE(result.proceed);
  EXPECT_FALSE(result.loggedIn);
  EXPECT_TRUE(shownLogins.isEmpty());

  addOperator(QStringLiteral("admin"), QStringLiteral("secret99"), QStringLiteral("9"));
  openAction(QStringLiteral("禁用登录口令"));
  result = RunStartupLogin(loggedIn);
  EXPECT_TRUE(result.proceed);
  EXPECT_FALSE(result.loggedIn);
  EXPECT_TRUE(shownLogins.isEmpty());
  EXPECT_FALSE(loggedIn.isLoggedIn());

  // The login row as the operator dialog writes it to require a password.
  db()->execute(QStringLiteral("UPDATE canshu SET ID2='N', OpenSeal='N'"));
  nextLogin = pressCancel();
  EXPECT_FALSE(RunStartupLogin(loggedIn).proceed);
  EXPECT_EQ(shownLogins.size(), 1);
}

TEST_F(LoginTest, StartupWithoutLoginProvesNothingAtTheGate) {
  const mh::ProtectedAction action = mh::ProtectedAction::TemplateExport;
  const QString prompt = QStringLiteral("*票据导出，需要验证权限");

  // No operators: nothing is asked at start-up, and a reserved action can
  // only be cancelled: a typed password finds nobody.
  ASSERT_TRUE(RunStartupLogin(loggedIn).proceed);
  nextLogin = [](LoginController& login) {
    EXPECT_TRUE(login.operators().isEmpty());
    EXPECT_EQ(login.confirm(QStringLiteral("1")), LoginController::Step::Refused);
    EXPECT_FALSE(login.finished());
    login.cancel();
  };
  EXPECT_FALSE(mh::admin::CheckPermission(action));
  EXPECT_EQ(dialogs->messages(), QStringList{QStringLiteral("密码错误")});

  // Login waived with operators present: the gate still asks for a fresh
  // password, and giving up passes nothing.
  addOperator(QStringLiteral("admin"), QStringLiteral("secret99"), QStringLiteral("9"));
  openAction(QStringLiteral("禁用登录口令"));
  const auto start = RunStartupLogin(loggedIn);
  ASSERT_TRUE(start.proceed);
  EXPECT_FALSE(start.loggedIn);
  EXPECT_EQ(shownLogins.size(), 1);  // only the gate's dialog so far
  nextLogin = [](LoginController& login) {
    EXPECT_FALSE(login.result().verified);
    login.cancel();
  };
  EXPECT_FALSE(mh::admin::CheckPermission(action));
  ASSERT_EQ(shownLogins.size(), 2);
  EXPECT_EQ(shownLogins[1].reason, prompt);
  EXPECT_EQ(shownLogins[1].operators, QStringList{QStringLiteral("admin")});
}

TEST_F(LoginTest, UnreadableMainDatabaseStopsTheStartWithAMessage) {
  QFile::remove(mh::MainDatabasePath());
  const auto result = RunStartupLogin(loggedIn);
  EXPECT_FALSE(result.proceed);
  EXPECT_FALSE(result.loggedIn);
  EXPECT_TRUE(shownLogins.isEmpty());
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("出错了：")));
}

TEST_F(LoginTest, RightPasswordLogsInAndRemembersOperator) {
  addOperator(QStringLiteral("wang"), QStringLiteral("wangwang"), QStringLiteral("1"));
  addOperator(QStringLiteral("admin"), QStringLiteral("secret99"), QStringLiteral("9"));
  mh::WriteIniValue(QStringLiteral("用户"), QStringLiteral("上次登录"), QStringLiteral("gone"));

  nextLogin = [](LoginController& login) {
    EXPECT_FALSE(login.confirm(QStringLiteral("   ")) == LoginController::Step::Verified);
    EXPECT_FALSE(login.confirm(QStringLiteral("nope")) == LoginController::Step::Verified);
    login.select(login.operators().indexOf(QStringLiteral("wang")));
    EXPECT_EQ(login.confirm(QStringLiteral("wangwang")), LoginController::Step::Verified);
  };
  const auto result = RunStartupLogin(loggedIn);
  ASSERT_EQ(shownLogins.size(), 1);
  EXPECT_EQ(shownLogins[0].reason, QStringLiteral("*登录验证"));
  EXPECT_EQ(shownLogins[0].operators, (QStringList{QStringLiteral("admin"), QStringLiteral("wang")}));
  EXPECT_EQ(shownLogins[0].selected, 0);  // the remembered operator no longer exists
  EXPECT_EQ(dialogs->messages(), (QStringList{QStringLiteral("还没有输入用户的密码"), QStringLiteral("密码错误")}));

  EXPECT_TRUE(result.proceed);
  EXPECT_TRUE(result.loggedIn);
  EXPECT_EQ(result.userCaption, QStringLiteral("wang(1)"));
  EXPECT_EQ(loggedIn.name(), QStringLiteral("wang"));
  EXPECT_TRUE(loggedIn.isOrdinary());
  EXPECT_FALSE(loggedIn.isPrivileged());
  EXPECT_EQ(mh::ReadIniValue(QStringLiteral("用户"), QStringLiteral("上次登录")), QStringLiteral("wang"));

  // The next start preselects him.
  nextLogin = pressCancel();
  EXPECT_FALSE(RunStartupLogin(loggedIn).proceed);
  EXPECT_EQ(shownLogins[1].selected, 1);
}

// The caller's work runs once, during the first password's check, whether
// that password is right or not; a login never asked, or cancelled before
// any password, leaves it to the caller.
TEST_F(LoginTest, CallersWorkRunsOnceWhileTheFirstPasswordIsChecked) {
  int runs = 0;
  const auto work = [&runs] { ++runs; };
  ASSERT_TRUE(RunStartupLogin(loggedIn, work).proceed);  // no operators
  EXPECT_EQ(runs, 0);

  addOperator(QStringLiteral("wang"), QStringLiteral("wangwang"), QStringLiteral("1"));
  nextLogin = pressCancel();
  EXPECT_FALSE(RunStartupLogin(loggedIn, work).proceed);
  EXPECT_EQ(runs, 0);

  nextLogin = [&runs](LoginController& login) {
    EXPECT_EQ(login.confirm(QStringLiteral("   ")), LoginController::Step::Refused);  // nothing checked
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(login.confirm(QStringLiteral("nope")), LoginController::Step::Refused);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(login.confirm(QStringLiteral("wangwang")), LoginController::Step::Verified);
    EXPECT_EQ(runs, 1);
  };
  const auto result = RunStartupLogin(loggedIn, work);
  EXPECT_TRUE(result.loggedIn);
  EXPECT_EQ(result.userCaption, QStringLiteral("wang(1)"));
  EXPECT_EQ(runs, 1);
}

TEST_F(LoginTest, InitialPasswordMustBeReplacedAtFirstPrivilegedLogin) {
  const QString initial = mh::admin::InitialAdminPassword();
  EXPECT_EQ(initial, QStringLiteral("907590"));
  addOperator(QStringLiteral("admin"), initial, QStringLiteral("9"));
  EXPECT_EQ(mh::admin::InitialPasswordTip(*db()), QStringLiteral("1.admin初始密码907590"));

  LoginController login(LoginMode::Load, QStringLiteral("*登录验证"), &loggedIn);
  ASSERT_TRUE(login.prepare());
  EXPECT_EQ(login.confirm(initial), LoginController::Step::NewPasswordNeeded);
  EXPECT_FALSE(login.result().verified);
  EXPECT_EQ(login.changeInitialPassword(QStringLiteral("abc"), QStringLiteral("abc")),
            LoginController::Step::NewPasswordNeeded);
  EXPECT_EQ(login.changeInitialPassword(QStringLiteral("newpass1"), QStringLiteral("newpass2")),
            LoginController::Step::NewPasswordNeeded);
  EXPECT_EQ(login.changeInitialPassword(initial, initial), LoginController::Step::NewPasswordNeeded);
  EXPECT_TRUE(mh::admin::AdminHasInitialPassword(*db()));
  EXPECT_EQ(login.changeInitialPassword(QStringLiteral("newpass1"), QStringLiteral("newpass1")),
            LoginController::Step::Verified);
  EXPECT_TRUE(login.result().verified);
  EXPECT_EQ(loggedIn.name(), QStringLiteral("admin"));
  EXPECT_TRUE(loggedIn.isPrivileged());

  EXPECT_FALSE(mh::admin::AdminHasInitialPassword(*db()));
  EXPECT_EQ(mh::admin::InitialPasswordTip(*db()), QString());
  EXPECT_TRUE(mh::admin::VerifyUserPassword(QStringLiteral("admin"), QStringLiteral("newpass1")).right());
  EXPECT_FALSE(mh::admin::VerifyUserPassword(QStringLiteral("admin"), initial).right());
}

TEST_F(LoginTest, PasswordChosenWithBlanksIsTheOneTypedAgain) {
  // Chosen with blanks around it: the operator dialog stores it trimmed, and
  // the login and the gate treat what is typed the same way.
  addOperator(QStringLiteral("li"), QStringLiteral("  lili88 "), QStringLiteral("9"));
  EXPECT_TRUE(mh::admin::VerifyUserPassword(QStringLiteral("li"), QStringLiteral("  lili88 ")).right());
  EXPECT_TRUE(mh::admin::VerifyUserPassword(QStringLiteral("li"), QStringLiteral("lili88")).right());
  EXPECT_FALSE(mh::admin::VerifyUserPassword(QStringLiteral("li"), QStringLiteral("lili 88")).right());

  // Blanks do not slip the delivered password past its forced change either.
  addOperator(QStringLiteral("admin"), QStringLiteral("907590"), QStringLiteral("9"));
  LoginController login(LoginMode::Load, QStringLiteral("*登录验证"));
  ASSERT_TRUE(login.prepare());
  login.select(login.operators().indexOf(QStringLiteral("admin")));
  EXPECT_EQ(login.confirm(QStringLiteral(" 907590  ")), LoginController::Step::NewPasswordNeeded);
}

TEST_F(LoginTest, DeliveredPasswordMustBeReplacedAfterTheSettingChanged) {
  // The database was delivered with the default; the setting was changed later.
  addOperator(QStringLiteral("admin"), QStringLiteral("907590"), QStringLiteral("9"));
  mh::WriteIniValue(QStringLiteral("用户"), QStringLiteral("初始密码"), QStringLiteral("246810"));
  EXPECT_TRUE(mh::admin::AdminHasInitialPassword(*db()));
  EXPECT_EQ(mh::admin::InitialPasswordTip(*db()), QStringLiteral("1.admin初始密码907590"));

  LoginController login(LoginMode::Load, QStringLiteral("*登录验证"));
  ASSERT_TRUE(login.prepare());
  EXPECT_EQ(login.confirm(QStringLiteral("907590")), LoginController::Step::NewPasswordNeeded);
  // Neither initial password may be chosen as the new one.
  for (const QString& initial : {QStringLiteral("907590"), QStringLiteral("246810")})
    EXPECT_EQ(login.changeInitialPassword(initial, initial), LoginController::Step::NewPasswordNeeded);
  EXPECT_EQ(login.changeInitialPassword(QStringLiteral("newpass1"), QStringLiteral("newpass1")),
            LoginController::Step::Verified);
  EXPECT_FALSE(mh::admin::AdminHasInitialPassword(*db()));
}

TEST_F(LoginTest, VerifyHandsBackOperatorAndDialogKeepsNoPassword) {
  addOperator(QStringLiteral("zhao"), QStringLiteral("zhaozhao"), QStringLiteral("1"));
  nextLogin = typePassword(QStringLiteral("zhao"), QStringLiteral("zhaozhao"));
  auto proof = mh::admin::VerifyOperator(QStringLiteral("*插入谁的电子签名，请其本人输入密码"));
  EXPECT_TRUE(proof.verified);
  EXPECT_EQ(proof.operatorName, QStringLiteral("zhao"));
  EXPECT_FALSE(loggedIn.isLoggedIn());

  nextLogin = pressCancel();
  proof = mh::admin::VerifyOperator(QStringLiteral("*插入谁的电子签名，请其本人输入密码"));
  EXPECT_FALSE(proof.verified);
  EXPECT_EQ(proof.operatorName, QString());

  // The dialog itself: a proved password is not left behind in the box.
  LoginController login(LoginMode::Verify, QStringLiteral("*票据导出，需要验证权限"));
  ASSERT_TRUE(login.prepare());
  mh::admin::LoginDialog dialog(login);
  EXPECT_EQ(dialog.reasonLabel->text(), QStringLiteral("*票据导出，需要验证权限"));
  EXPECT_EQ(dialog.operatorCombo->currentText(), QStringLiteral("zhao"));
  dialog.passwordEdit->setText(QStringLiteral("wrong"));
  dialog.confirm();
  EXPECT_FALSE(login.finished());
  dialog.passwordEdit->setText(QStringLiteral("zhaozhao"));
  dialog.confirm();
  EXPECT_TRUE(login.result().verified);
  EXPECT_TRUE(dialog.passwordEdit->text().isEmpty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The controls at their places in twips, 15 to a pixel: the list 1750 from
// the top (116.67 px, so 117), the password box 2280 (152), the grey line
// above the buttons 3000 (200), in a window of 6375 x 3990 (425 x 266).
TEST_F(LoginTest, TheControlsStandAtTheirPlacesInTheFixedWindow) {
  addOperator(QStringLiteral("zhao"), QStringLiteral("zhaozhao"), QStringLiteral("1"));
  LoginController login(LoginMode::Verify, QStringLiteral("*票据导出，需要验证权限"));
  ASSERT_TRUE(login.prepare());
  mh::admin::LoginDialog dialog(login);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.size(), QSize(425, 266));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // not resizable
  EXPECT_EQ(dialog.operatorCombo->y(), 117);
  EXPECT_EQ(dialog.passwordEdit->y(), 152);
  // One above the other, left of centre, each beside its label.
  EXPECT_EQ(dialog.operatorCombo->x(), dialog.passwordEdit->x());
  EXPECT_LT(dialog.operatorCombo->geometry().center().x(), 425 / 2);
  const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
  const auto labelBeside = [&labels](const QString& text, QWidget* box) {
    return std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
      return l->text() == text && l->y() == box->y() && l->geometry().right() < box->x();
    });
  };
  EXPECT_TRUE(labelBeside(QStringLiteral("用户名："), dialog.operatorCombo));
  EXPECT_TRUE(labelBeside(QStringLiteral("密码："), dialog.passwordEdit));
  const QImage shown = dialog.grab().toImage();
  // The line: one grey row at 200, across the window.
  for (int x : {20, 212, 400}) {
    EXPECT_EQ(shown.pixelColor(x, 200), QColor(128, 128, 128)) << x;
    EXPECT_NE(shown.pixelColor(x, 199), QColor(128, 128, 128)) << x;
    EXPECT_NE(shown.pixelColor(x, 201), QColor(128, 128, 128)) << x;
  }
  // The reason below the password box at the right, above the line; the
  // buttons side by side below the line, 确定 on the left.
  const QRect reason = dialog.reasonLabel->geometry();
  EXPECT_GE(reason.top(), dialog.passwordEdit->geometry().bottom());
  EXPECT_LT(reason.bottom(), 200);
  EXPECT_TRUE(dialog.reasonLabel->alignment() & Qt::AlignRight);
  EXPECT_GT(reason.right(), 400);
  EXPECT_GT(dialog.okButton->y(), 200);
  EXPECT_EQ(dialog.okButton->y(), dialog.cancelButton->y());
  EXPECT_LT(dialog.okButton->geometry().right(), dialog.cancelButton->x());
  EXPECT_LE(dialog.cancelButton->geometry().bottom(), 266 - 3);
}

TEST_F(LoginTest, TheNewPasswordRowsFitTheBoxWhichKeepsItsSizeAndCentre) {
  addOperator(QStringLiteral("admin"), QStringLiteral("907590"), QStringLiteral("9"));
  LoginController login(LoginMode::Load, QStringLiteral("*登录验证"));
  ASSERT_TRUE(login.prepare());
  mh::admin::LoginDialog dialog(login);
  dialog.move(200, 150);
  dialog.show();
  const QPoint centre = dialog.geometry().center();
  const int heightBefore = dialog.height();
  QTest::keyClicks(dialog.passwordEdit, QStringLiteral("907590"));
  // Every box shows a star for each character typed into it.
  EXPECT_EQ(dialog.passwordEdit->displayText(), QStringLiteral("******"));
  EXPECT_EQ(dialog.size(), QSize(425, 266));  // 6375 x 3990 twips
  const int listTop = dialog.operatorCombo->y();
  EXPECT_EQ(listTop, 117);  // 1750 twips from the top
  QTest::mouseClick(dialog.okButton, Qt::LeftButton);
  ASSERT_TRUE(dialog.newPasswordEdit->isVisible());
  // The two new rows fit the fixed size, the list stays where it stood, and
  // no row lies over the next one or over the buttons.
  EXPECT_EQ(dialog.height(), heightBefore);
  EXPECT_EQ(dialog.size(), QSize(425, 266));
  EXPECT_EQ(dialog.operatorCombo->y(), listTop);
  EXPECT_LE((dialog.geometry().center() - centre).manhattanLength(), 1);
  const QList<QWidget*> downwards{dialog.operatorCombo, dialog.passwordEdit, dialog.newPasswordEdit,
                                  dialog.confirmPasswordEdit, dialog.reasonLabel, dialog.okButton};
  for (qsizetype i = 1; i < downwards.size(); ++i)
    EXPECT_LE(downwards[i - 1]->geometry().bottom(), downwards[i]->y()) << i;
  EXPECT_LE(dialog.okButton->geometry().bottom(), dialog.height() - 3);
  QTest::keyClicks(dialog.newPasswordEdit, QStringLiteral("ab1$"));
  QTest::keyClicks(dialog.confirmPasswordEdit, QStringLiteral("x y"));
  EXPECT_EQ(dialog.newPasswordEdit->displayText(), QStringLiteral("****"));
  EXPECT_EQ(dialog.confirmPasswordEdit->displayText(), QStringLiteral("***"));
  dialog.reject();
}

TEST_F(LoginTest, TheBoxWithoutTitleBarDrawsAFixedBorderAndTheLightFrameInsideIt) {
  addOperator(QStringLiteral("zhao"), QStringLiteral("zhaozhao"), QStringLiteral("1"));
  LoginController login(LoginMode::Verify, QStringLiteral("*登录"));
  ASSERT_TRUE(login.prepare());
  mh::admin::LoginDialog dialog(login);
  dialog.show();
  const QImage shown = dialog.grab().toImage();
  const int w = shown.width(), h = shown.height();
  ASSERT_EQ(w, 425);
  // A raised border two pixels wide: light along the top and left edges,
  // dark along the bottom and right ones, all the way round.
  for (int y : {10, h / 2, h - 10}) {
    for (int x : {0, 1}) EXPECT_GT(qGray(shown.pixel(x, y)) - qGray(shown.pixel(w - 1 - x, y)), 40) << x << "," << y;
  }
  for (int x : {10, w / 2, w - 10}) {
    for (int y : {0, 1}) EXPECT_GT(qGray(shown.pixel(x, y)) - qGray(shown.pixel(x, h - 1 - y)), 40) << x << "," << y;
  }
  // Just inside the border, the light frame RGB(230, 240, 250), beside the
  // header picture too.
  for (QPoint p : {QPoint(2, 20), QPoint(2, h / 2), QPoint(w - 3, 20), QPoint(w - 3, h / 2), QPoint(w / 2, 2),
                   QPoint(w / 2, h - 3)})
    EXPECT_EQ(shown.pixelColor(p), QColor(230, 240, 250)) << p.x() << "," << p.y();
}

// A start-up that needed no login leaves the dialog loaded and hidden: the
// first password asked afterwards offers the list read at start-up, with
// the operator of the last login chosen; once that showing is over, the next
// one reads the operators again.
TEST_F(LoginTest, AStartUpThatNeededNoLoginKeepsItsDialogForTheFirstPassword) {
  addOperator(QStringLiteral("admin"), QStringLiteral("secret99"), QStringLiteral("9"));
  addOperator(QStringLiteral("zhao"), QStringLiteral("zhaozhao"), QStringLiteral("1"));
  mh::WriteIniValue(QStringLiteral("用户"), QStringLiteral("上次登录"), QStringLiteral("zhao"));
  openAction(QStringLiteral("禁用登录口令"));
  mh::admin::SetLoginPresenter({});  // the real dialog
  const auto start = RunStartupLogin(loggedIn);
  ASSERT_TRUE(start.proceed);
  EXPECT_FALSE(start.loggedIn);
  addOperator(QStringLiteral("wang"), QStringLiteral("wangwang"), QStringLiteral("9"));

  QList<QStringList> offered;
  for (int showing = 0; showing < 2; ++showing) {
    whenLoginShows([&](mh::admin::LoginDialog& dialog) {
      offered << offeredIn(dialog);
      EXPECT_TRUE(dialog.passwordEdit->text().isEmpty());
      clickButton(dialog.cancelButton);
    });
    EXPECT_FALSE(mh::admin::CheckPermission(mh::ProtectedAction::TemplateExport));
  }
  EXPECT_EQ(offered, (QList<QStringList>{{"admin", "*zhao"}, {"admin", "wang", "*zhao"}}));
  EXPECT_TRUE(dialogs->shown.isEmpty());
}
