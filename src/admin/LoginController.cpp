// What the login dialog LoginDialog does, free of widgets, in its two modes: Load (the start-up login) and Verify (an
// operator proves his password for a caller: the permission gate, the rights button, signature blocks).
#include "LoginController.h"

#include <utility>

#include "InitialPassword.h"
#include "MainDatabase.h"
#include "Operators.h"
#include "RightsTable.h"
#include "common/IniSettings.h"
#include "platform/Dialogs.h"

namespace mh::admin {
namespace {

// Runs the login dialog's steps without widgets. prepare() reads the operator names and whether a
// start-up login is needed. confirm() checks the typed password. A privileged operator still on an
// initial password is held at NewPasswordNeeded, with his check kept in pending_, until
// changeInitialPassword() stores a new one. accept() fills the result and ends the dialog, and a
// Load login also records who logged in. finished_ makes every later confirm or change a refusal.
const QString kUserSection = QStringLiteral("用户");
const QString kLastLoginKey = QStringLiteral("上次登录");

void wrongPassword() {
  dialogs().warn(QStringLiteral("密码错误"), QStringLiteral("登录验证"));
}

}  // namespace

LoginController::LoginController(LoginMode mode, const QString& reason, LoggedInOperator* loggedIn)
    : mode_(mode), reason_(reason), loggedIn_(loggedIn) {}

bool LoginController::prepare() {
  operators_.clear();
  selected_ = -1;
  loginNeeded_ = false;
  try {
    auto db = OpenMainDatabase();
    operators_ = OperatorNames(*db);
    loginNeeded_ = !operators_.isEmpty() && !IsLoginWaived(*db);
  } catch (const dao::Error& e) {
    operators_.clear();
    dialogs().error(dao::FailureText(e));
    return false;
  }
  if (!operators_.isEmpty()) {
    // A remembered name that is no longer in the list gives -1, and the first operator is then
    // chosen: with {"a","b"}, a last login of "b" selects 1 and "c" selects 0.
    const int last = operators_.indexOf(ReadIniValue(kUserSection, kLastLoginKey));
    selected_ = last >= 0 ? last : 0;
  }
  return true;
}

void LoginController::resume(const QStringList& operators, int selected) {
  operators_ = operators;
  // An index the list cannot hold falls back to the first operator, or to -1 for an empty list.
  selected_ = (selected >= 0 && selected < operators_.size()) ? selected : (operators_.isEmpty() ? -1 : 0);
  loginNeeded_ = false;
}

QString LoginController::selectedName() const {
  return (selected_ >= 0 && selected_ < operators_.size()) ? operators_.at(selected_) : QString();
}

void LoginController::select(int index) {
  selected_ = (index >= 0 && index < operators_.size()) ? index : -1;
  awaitingNewPassword_ = false;
  // Dropping the pending check means one operator's proved password is never accepted for another
  // operator chosen afterwards.
  pending_ = PasswordCheck{};
}

LoginController::Step LoginController::confirm(const QString& password) {
  if (finished_) return Step::Refused;
  if (password.trimmed().isEmpty()) {
    dialogs().warn(QStringLiteral("还没有输入用户的密码"));
    return Step::Refused;
  }
  if (selected_ < 0) {
    wrongPassword();
    return Step::Refused;
  }
  PasswordCheck check;
  try {
    // std::exchange hands over the work and leaves the member empty, so a second attempt after a
    // wrong password does not run it again.
    check = VerifyUserPassword(selectedName(), password, std::exchange(workWhileChecking_, {}));
  } catch (const dao::Error& e) {
    dialogs().error(dao::FailureText(e));
    return Step::Refused;
  }
  if (!check.right()) {
    wrongPassword();
    return Step::Refused;
  }
  // The delivered initial password is known to everyone who read the
  // manual: a privileged operator still using it must choose his own first.
  if (check.level() == OperatorLevel::Privileged && IsInitialAdminPassword(password.trimmed())) {
    awaitingNewPassword_ = true;
    pending_ = check;
    dialogs().warn(QStringLiteral("您使用的是初始密码，为安全起见，请先设置新密码。"), QStringLiteral("登录验证"));
    return Step::NewPasswordNeeded;
  }
  return accept(check);
}

LoginController::Step LoginController::changeInitialPassword(const QString& newPassword,
                                                            const QString& confirmation) {
  if (!awaitingNewPassword_ || finished_) return Step::Refused;
  // The length is counted after trimming: "12345 " has five characters and is refused.
  if (newPassword.trimmed().size() < 6) {
    dialogs().warn(QStringLiteral("新密码最少是6位数，请输入"));
    return Step::NewPasswordNeeded;
  }
  if (newPassword != confirmation) {
    dialogs().warn(QStringLiteral("两次输入的密码应该是相同的！"));
    return Step::NewPasswordNeeded;
  }
  if (IsInitialAdminPassword(newPassword.trimmed())) {
    dialogs().warn(QStringLiteral("新密码不能与初始密码相同，请重新输入"));
    return Step::NewPasswordNeeded;
  }
  try {
    auto db = OpenMainDatabase();
    if (!SetOperatorPassword(*db, selectedName(), newPassword)) {
      wrongPassword();
      return Step::Refused;
    }
  } catch (const dao::Error& e) {
    dialogs().error(dao::FailureText(e));
    // A database failure keeps the new-password step open so the user may try again.
    return Step::NewPasswordNeeded;
  } catch (const std::exception& e) {
    dialogs().error(QStringLiteral("出错了：") + QString::fromLocal8Bit(e.what()));
    return Step::NewPasswordNeeded;
  }
  dialogs().info(QStringLiteral("提示：原密码已经更改。"));
  awaitingNewPassword_ = false;
  // The result takes the operator and level proved by the first check, not a new one.
  return accept(pending_);
}

LoginController::Step LoginController::accept(const PasswordCheck& check) {
  result_.verified = true;
  result_.operatorName = check.name;
  result_.level = check.level();
  result_.levelFlag = check.levelFlag;
  finished_ = true;
  // Only a start-up login records the operator and remembers him for the next preselection; a
  // Verify login changes neither.
  if (mode_ == LoginMode::Load) {
    if (loggedIn_) loggedIn_->logIn(result_.operatorName, result_.level);
    WriteIniValue(kUserSection, kLastLoginKey, result_.operatorName);
  }
  return Step::Verified;
}

void LoginController::cancel() {
  // A cancel resets the result, so result().verified reads false.
  result_ = LoginResult{};
  awaitingNewPassword_ = false;
  pending_ = PasswordCheck{};
  finished_ = true;
}

}  // namespace mh::admin
