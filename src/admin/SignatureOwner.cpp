// Proof that an operator is present, for inserting his electronic signature: the operator chooses his name and types
// his own password.
#include "SignatureOwner.h"

#include "KeptLogin.h"
#include "LoginController.h"
#include "LoginPresenter.h"

namespace mh::admin {

OperatorProof VerifyOperator(const QString& reason, NotPrivilegedProof notPrivileged) {
  OperatorProof proof;
  LoginController login(LoginMode::Verify, reason);
  if (!KeptLogin::resumeInto(login) && !login.prepare()) return proof;
  PresentLogin(login);
  const LoginResult& result = login.result();
  proof.verified = result.verified;
  proof.operatorName = result.operatorName;
  proof.level = result.level;
  if (proof.verified && proof.level != OperatorLevel::Privileged && notPrivileged == NotPrivilegedProof::KeepDialog)
    KeptLogin::keep(login);
  return proof;
}

}  // namespace mh::admin
