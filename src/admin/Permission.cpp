#include "Permission.h"

#include "LoginController.h"
#include "LoginPresenter.h"
#include "MainDatabase.h"
#include "RightsTable.h"
#include "common/Globals.h"
#include "platform/Dialogs.h"

namespace mh::admin {

bool IsActionUnprotected(const QString& action) {
  auto db = OpenMainDatabase();
  return IsActionUnprotected(*db, action);
}

bool CheckPermission(const QString& action, const QString& prompt) {
  try {
    if (IsActionUnprotected(action)) return true;
  } catch (const dao::Error& e) {
    // Without the rights table nothing can be proved: refuse.
    dialogs().error(QStringLiteral("出错了：") + e.description());
    return false;
  }

  LoginController login(LoginMode::Verify, prompt);
  if (!login.prepare()) return false;
  PresentLogin(login);
  const LoginResult& result = login.result();
  if (!result.verified) return false;  // cancelled: the operator's own choice

  // Decided by the verification code the dialog computed when the password
  // was proved; the logged-in operator plays no part.
  const QString head = result.code.left(2);
  const QString name = result.code.mid(2);
  if (head == QLatin1String("00")) {
    dialogs().warn(QStringLiteral("没有用户【") + name + QStringLiteral("】"));
  } else if (head == QLatin1String("10")) {
    dialogs().warn(QStringLiteral("您是普通用户【") + name + QStringLiteral("】密码错误"));
  } else if (head == QLatin1String("11")) {
    dialogs().warn(QStringLiteral("【") + action + QStringLiteral("】被特权用户专享，您是普通用户【") + name +
                   QStringLiteral("】没有此权限！"));
  } else if (head == QLatin1String("90")) {
    dialogs().warn(QStringLiteral("特权用户【") + name + QStringLiteral("】密码错误"));
  } else if (head == QLatin1String("91")) {
    return true;
  }
  // Any other code (a level the table should not hold) proves no privilege.
  return false;
}

}  // namespace mh::admin
