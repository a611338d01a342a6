#pragma once
// The start-up login of the main program.
#include <QString>
#include <functional>

#include "LoggedInOperator.h"

namespace mh::admin {

struct StartupLoginResult {
  // false: the operator cancelled the login; the caller ends the program
  // before the main window is shown.
  bool proceed = true;
  // true when an operator proved a password; false when no login was needed
  // (no operators, or the rights table waives the login password): the
  // program then runs with nobody logged in.
  bool loggedIn = false;
  // Caption for the current-operator label: the name, "(", the level and ")";
  // "" when nobody logged in (the caller then leaves the label as it was).
  QString userCaption;
};

// Runs the start-up login: lists the operators (the last one who logged in
// preselected) and, when a login is needed, asks modally for a password. A
// right password logs the operator in (loggedIn) and remembers him for the
// next start. reason is the text shown under the password box.
// workWhileChecking, when given, runs while the first password typed is
// checked (LoginController::setWorkWhileChecking); it does not run when no
// password is asked for, the dialog is cancelled or the operators cannot be
// read, so the caller runs it then if it still needs it.
StartupLoginResult RunStartupLogin(LoggedInOperator& loggedIn, std::function<void()> workWhileChecking = {},
                                   const QString& reason = QStringLiteral("*登录验证"));

}  // namespace mh::admin
