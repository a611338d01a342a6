// The start-up login of the main program.
#include "StartupLogin.h"

#include "KeptLogin.h"
#include "LoginController.h"
#include "LoginPresenter.h"

namespace mh::admin {

StartupLoginResult RunStartupLogin(LoggedInOperator& loggedIn, std::function<void()> workWhileChecking,
                                   const QString& reason) {
  StartupLoginResult out;
  loggedIn.logOut();
  LoginController login(LoginMode::Load, reason, &loggedIn);
  login.setWorkWhileChecking(std::move(workWhileChecking));
  if (!login.prepare()) {
    // The operators cannot be read, so nobody can be let in unasked.
    out.proceed = false;
    return out;
  }
  if (!login.loginNeeded()) {
    // Nobody logged in. The dialog stays loaded and hidden: the first
    // password asked later offers the list read now, with the operator of
    // the last login chosen.
    KeptLogin::keep(login);
    return out;
  }

  PresentLogin(login);
  const LoginResult& result = login.result();
  if (!result.verified) {
    out.proceed = false;
    return out;
  }
  out.loggedIn = true;
  out.userCaption = result.operatorName + QLatin1Char('(') + result.levelFlag + QLatin1Char(')');
  return out;
}

}  // namespace mh::admin
