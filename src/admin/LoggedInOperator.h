#pragma once
// Who logged in at start-up, if anybody. One object, kept by the main
// window's administration desk, written by the start-up login and read by
// the tools panel and the operator dialog. The permission gate does not consult it: a protected
// action is proved by a password typed at that moment.
#include <QString>

#include "OperatorLevel.h"

namespace mh::admin {

class LoggedInOperator {
 public:
  // False when no login was needed (no operators, or the login is waived).
  bool isLoggedIn() const { return !name_.isEmpty(); }
  const QString& name() const { return name_; }  // "" when nobody logged in
  bool isPrivileged() const { return isLoggedIn() && level_ == OperatorLevel::Privileged; }
  bool isOrdinary() const { return isLoggedIn() && level_ == OperatorLevel::Ordinary; }

  void logIn(const QString& name, OperatorLevel level) {
    name_ = name;
    level_ = level;
  }
  void logOut() { *this = LoggedInOperator{}; }

 private:
  QString name_;
  OperatorLevel level_ = OperatorLevel::Unrecognised;
};

}  // namespace mh::admin
