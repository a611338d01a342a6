#include "StartupLogin.h"

#include "LoginController.h"
#include "LoginPresenter.h"
#include "common/Globals.h"

namespace mh::admin {

StartupLoginResult RunStartupLogin(const QString& reason) {
  StartupLoginResult out;
  LoginController login(LoginMode::Load, reason);
  if (!login.prepare()) {
    // The operators cannot be read, so nobody can be let in unasked.
    out.proceed = false;
    return out;
  }
  if (!login.loginNeeded()) return out;  // nobody logged in

  PresentLogin(login);
  const LoginResult& result = login.result();
  if (!result.verified) {
    out.proceed = false;
    return out;
  }
  out.loggedIn = true;
  out.operatorName = result.operatorName;
  out.level = result.level;
  out.userCaption = result.operatorName + QLatin1Char('(') + result.level + QLatin1Char(')');
  return out;
}

}  // namespace mh::admin
