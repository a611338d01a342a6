#pragma once
// The password dialog left loaded and hidden: by a refusal of the
// permission gate or of the rights button, and by a start-up that needed no
// login. Shown again, it is not prepared again, so it offers the operator
// list of its last preparation with the operator chosen last (the one just
// refused; after such a start-up the one of the last login). Every other
// ending of a showing unloads it: a cancel or a pass, and any showing for
// another caller.
#include <QString>
#include <QStringList>

namespace mh::admin {

class LoginController;

class KeptLogin {
 public:
  // Keeps the dialog login was shown in, as the user left it.
  static void keep(const LoginController& login);
  // Takes the kept dialog for a new showing: true when login now offers its
  // list and choice, false when none is kept (login is to be prepared).
  static bool resumeInto(LoginController& login);
  // Nothing is kept any more.
  static void unload();

 private:
  static bool kept_;
  static QString mainDatabase_;  // whose operators the list holds
  static QStringList operators_;
  static int selected_;
};

}  // namespace mh::admin
