#pragma once
// What the login dialog LoginDialog does, free of widgets, in its two modes:
// Load (the start-up login) and Verify (an operator proves his password for a
// caller: the permission gate, the rights button, signature blocks).
//
// The outcome is handed back explicitly by result(); the password never
// leaves the dialog.
#include <QString>
#include <QStringList>
#include <functional>

#include "LoggedInOperator.h"
#include "Operators.h"

namespace mh::admin {

enum class LoginMode { Load, Verify };

struct LoginResult {
  bool verified = false;  // false: cancelled, or not (yet) proved
  QString operatorName;
  OperatorLevel level = OperatorLevel::Unrecognised;
  QString levelFlag;  // the level as stored, as the operator label shows it
};

class LoginController {
 public:
  // loggedIn: who logged in at start-up, written by a Load login; a Verify
  // login never changes it and may go without.
  LoginController(LoginMode mode, const QString& reason, LoggedInOperator* loggedIn = nullptr);

  // Reads the operators (the one who logged in last preselected, else the
  // first) and whether the start-up needs a login. Returns false after
  // telling the user when the main database cannot be read.
  bool prepare();

  // A verify showing of a dialog kept loaded: the operator list of its last
  // preparation with the operator chosen last; nothing is read again.
  void resume(const QStringList& operators, int selected);

  LoginMode mode() const { return mode_; }
  const QString& reason() const { return reason_; }
  const QStringList& operators() const { return operators_; }
  int selectedIndex() const { return selected_; }
  QString selectedName() const;
  // A start-up login is needed: operators exist and the login is not waived.
  bool loginNeeded() const { return loginNeeded_; }

  // Work of the caller's that needs no operator (filling the still hidden
  // main window), run while the first password typed is checked: the check
  // is slow on purpose, and the two together take little more than the
  // longer of them. Run once, whatever the password proves.
  void setWorkWhileChecking(std::function<void()> work) { workWhileChecking_ = std::move(work); }

  // Choosing an operator in the list.
  void select(int index);

  enum class Step {
    Refused,             // told the user why; the dialog stays open
    NewPasswordNeeded,   // right initial password of a privileged operator
    Verified,            // the dialog closes
  };
  // "确定" with the typed password.
  Step confirm(const QString& password);
  // After NewPasswordNeeded: the new password twice. Verified once stored.
  Step changeInitialPassword(const QString& newPassword, const QString& confirmation);
  // True between NewPasswordNeeded and a stored new password.
  bool awaitingNewPassword() const { return awaitingNewPassword_; }

  // "取消".
  void cancel();
  bool finished() const { return finished_; }

  const LoginResult& result() const { return result_; }

 private:
  Step accept(const PasswordCheck& check);

  LoginMode mode_;
  QString reason_;
  QStringList operators_;
  int selected_ = -1;
  bool loginNeeded_ = false;
  bool awaitingNewPassword_ = false;
  bool finished_ = false;
  PasswordCheck pending_;
  LoginResult result_;
  LoggedInOperator* loggedIn_ = nullptr;
  std::function<void()> workWhileChecking_;
};

}  // namespace mh::admin
