// The permission gate in front of every protected action.
#include "Permission.h"

#include "MainDatabase.h"
#include "RightsTable.h"
#include "SignatureOwner.h"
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

  // Refused, the dialog stays loaded: shown again, it offers the operator
  // just refused.
  const OperatorProof proof = VerifyOperator(ActionPrompt(protectedAction), NotPrivilegedProof::KeepDialog);
  if (!proof.verified) return false;  // cancelled: the operator's own choice

  // The dialog lets only a right password through, so the level of the
  // operator who typed it decides; the logged-in operator plays no part.
  switch (proof.level) {
    case OperatorLevel::Privileged:
      return true;
    case OperatorLevel::Ordinary:
      dialogs().warn(QStringLiteral("【") + action + QStringLiteral("】被特权用户专享，您是普通用户【") +
                     proof.operatorName + QStringLiteral("】没有此权限！"));
      return false;
    case OperatorLevel::Unrecognised:
      break;
  }
  // A level the table should not hold proves no privilege.
  return false;
}

}  // namespace mh::admin
