// The permission gate in front of every protected action.
#include "Permission.h"

#include "KeptLogin.h"
#include "LoginController.h"
#include "LoginPresenter.h"
#include "MainDatabase.h"
#include "RightsTable.h"
#include "platform/Dialogs.h"

namespace mh::admin {

bool IsActionUnprotected(const QString& action) {
  auto db = OpenMainDatabase();
  return IsActionUnprotected(*db, action);
}

bool CheckPermission(ProtectedAction protectedAction) {
  const QString action = ActionText(protectedAction);
  try {
    if (IsActionUnprotected(action)) return true;
  } catch (const dao::Error& e) {
    // Without the rights table nothing can be proved: refuse.
    dialogs().error(dao::FailureText(e));
    return false;
  }

  LoginController login(LoginMode::Verify, ActionPrompt(protectedAction));
  if (!KeptLogin::resumeInto(login) && !login.prepare()) return false;
  PresentLogin(login);
  const LoginResult& result = login.result();
  if (!result.verified) return false;  // cancelled: the operator's own choice

  // The dialog lets only a right password through, so the level of the
  // operator who typed it decides; the logged-in operator plays no part.
  switch (result.level) {
    case OperatorLevel::Privileged:
      return true;
    case OperatorLevel::Ordinary:
      // The dialog stays loaded: shown again, it offers the operator just
      // refused.
      KeptLogin::keep(login);
      dialogs().warn(QStringLiteral("【") + action + QStringLiteral("】被特权用户专享，您是普通用户【") +
                     result.operatorName + QStringLiteral("】没有此权限！"));
      return false;
    case OperatorLevel::Unrecognised:
      break;
  }
  // A level the table should not hold proves no privilege.
  KeptLogin::keep(login);
  return false;
}

}  // namespace mh::admin
