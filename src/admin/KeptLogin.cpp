// The password dialog a refusal of the permission gate leaves loaded, shown again with the operator just
// refused instead of being prepared anew.
#include "KeptLogin.h"

#include "LoginController.h"
#include "common/MainDatabasePath.h"

namespace mh::admin {

bool KeptLogin::kept_ = false;
QString KeptLogin::mainDatabase_;
QStringList KeptLogin::operators_;
int KeptLogin::selected_ = -1;

void KeptLogin::keep(const LoginController& login) {
  kept_ = true;
  mainDatabase_ = MainDatabasePath();
  operators_ = login.operators();
  selected_ = login.selectedIndex();
}

bool KeptLogin::resumeInto(LoginController& login) {
  // A list of another main database (another program folder) is no list
  // of this one's operators.
  if (!kept_ || mainDatabase_ != MainDatabasePath()) {
    unload();
    return false;
  }
  login.resume(operators_, selected_);
  unload();
  return true;
}

void KeptLogin::unload() {
  kept_ = false;
  mainDatabase_.clear();
  operators_.clear();
  selected_ = -1;
}

}  // namespace mh::admin
