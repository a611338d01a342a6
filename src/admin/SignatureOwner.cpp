// Proof that an operator is present, for inserting his electronic signature: the operator chooses his name and types
// his own password.
#include "SignatureOwner.h"

#include "KeptLogin.h"
#include "LoginController.h"
#include "LoginPresenter.h"

namespace mh::admin {

OperatorProof VerifyOperator(const QString& reason) {
  OperatorProof proof;
  LoginController login(LoginMode::Verify, reason);
  if (!KeptLogin::resumeInto(login) && !login.prepare()) return proof;
  PresentLogin(login);
  const LoginResult& result = login.result();
  proof.verified = result.verified;
  proof.operatorName = result.operatorName;
  proof.level = result.level;
  return proof;
}

}  // namespace mh::admin
