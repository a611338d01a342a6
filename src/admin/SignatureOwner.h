#pragma once
// Proof that an operator is present: he chooses his name and types his own
// password (for inserting his electronic signature, the rights button and
// the permission gate).
#include <QString>

#include "OperatorLevel.h"

namespace mh::admin {

struct OperatorProof {
  bool verified = false;  // false = cancelled
  QString operatorName;   // the operator who proved his password
  OperatorLevel level = OperatorLevel::Unrecognised;  // his level
};

// What becomes of the password dialog after it proved an operator who is not
// privileged: unloaded like after any other showing, or, for a caller that
// refuses him, kept loaded and hidden, so that its next showing offers him
// again with the list it had (KeptLogin).
enum class NotPrivilegedProof { UnloadDialog, KeepDialog };

// Shows the password dialog with the reason (e.g.
// "*插入谁的电子签名，请其本人输入密码") and returns which operator proved
// his password; nothing program-wide changes.
OperatorProof VerifyOperator(const QString& reason,
                             NotPrivilegedProof notPrivileged = NotPrivilegedProof::UnloadDialog);

}  // namespace mh::admin
