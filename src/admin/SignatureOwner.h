#pragma once
// Proof that an operator is present, for inserting his electronic signature:
// the operator chooses his name and types his own password.
#include <QString>

#include "OperatorLevel.h"

namespace mh::admin {

struct OperatorProof {
  bool verified = false;  // false = cancelled
  QString operatorName;   // the operator who proved his password
  OperatorLevel level = OperatorLevel::Unrecognised;  // his level
};

// Shows the password dialog with the reason (e.g.
// "*插入谁的电子签名，请其本人输入密码") and returns which operator proved
// his password; nothing program-wide changes.
OperatorProof VerifyOperator(const QString& reason);

}  // namespace mh::admin
