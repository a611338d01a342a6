#pragma once
// The operators of the table usr, read and written by column position:
// 0 ID, 1 姓名, 2 UserSex, 3 StoredPassword, 4 权限标志, 5 UserPhone,
// 6 UserMemo, 7 SignaturePicture. Names are always bound, never spliced into
// the SQL text.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "OperatorLevel.h"
#include "platform/DaoDatabase.h"

namespace mh::admin {

struct OperatorRow {
  qint64 id = 0;
  QString name;
  QString storedPassword;
  QString level;  // "9" privileged, "1" ordinary
  bool hasSignature = false;
};

// Every operator name in name order.
QStringList OperatorNames(dao::Database& db);

// The first row whose name is name (as passed, not trimmed).
std::optional<OperatorRow> FindOperator(dao::Database& db, const QString& name);

// What a typed password proves of an operator.
struct PasswordCheck {
  enum class Outcome { NoSuchOperator, WrongPassword, RightPassword };
  Outcome outcome = Outcome::NoSuchOperator;
  QString name;       // as passed
  QString levelFlag;  // the operator's 权限标志 as stored, "" when there is no such operator
  OperatorLevel level() const { return OperatorLevelOf(levelFlag); }
  bool right() const { return outcome == Outcome::RightPassword; }
};

// Checks the password of the operator name (as passed). The password is used
// exactly as typed. The digest is slow on purpose; given meanwhile, it is
// worked out on another thread while meanwhile runs on this one.
PasswordCheck VerifyUserPassword(dao::Database& db, const QString& name, const QString& password,
                                 const std::function<void()>& meanwhile = {});
// The same on the main database.
PasswordCheck VerifyUserPassword(const QString& name, const QString& password,
                                 const std::function<void()>& meanwhile = {});

// Stores a new password (trimmed, with a fresh prefix) for the operator.
// Returns false when there is no such operator.
bool SetOperatorPassword(dao::Database& db, const QString& name, const QString& password);

// True while the delivered operator "admin" still has the initial password.
bool AdminHasInitialPassword(dao::Database& db);

// The first line of the operator dialog's password tip: "1.admin初始密码"
// followed by the initial password while admin still uses it, else "".
QString InitialPasswordTip(dao::Database& db);

}  // namespace mh::admin
