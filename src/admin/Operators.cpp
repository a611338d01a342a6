// The operators of the table usr, read and written by column position: 0 ID, 1 姓名, 2 UserSex, 3 StoredPassword, 4
// 权限标志, 5 UserPhone, 6 UserMemo, 7 SignaturePicture.
#include "Operators.h"

#include <future>

#include "Digests.h"
#include "InitialPassword.h"
#include "MainDatabase.h"

namespace mh::admin {

QStringList OperatorNames(dao::Database& db) {
  QStringList names;
  auto rs = db.query(QStringLiteral("SELECT * FROM usr ORDER BY [姓名]"));
  for (; !rs.eof(); rs.moveNext()) names.append(rs.text(1));
  return names;
}

std::optional<OperatorRow> FindOperator(dao::Database& db, const QString& name) {
  auto rs = db.query(QStringLiteral("SELECT * FROM usr WHERE [姓名]=? ORDER BY [ID]"), {name});
  if (rs.eof()) return std::nullopt;
  OperatorRow row;
  row.id = rs.value(0).toLongLong();
  row.name = rs.text(1);
  row.storedPassword = rs.text(3);
  row.level = rs.text(4);
  row.hasSignature = !rs.isNull(7);
  return row;
}

PasswordCheck VerifyUserPassword(dao::Database& db, const QString& name, const QString& password,
                                 const std::function<void()>& meanwhile) {
  PasswordCheck check;
  check.name = name;
  const auto row = FindOperator(db, name);
  if (!row) {
    if (meanwhile) meanwhile();
    return check;
  }
  check.levelFlag = row->level;
  bool matches = false;
  if (meanwhile) {
    // The digest touches nothing but its arguments, so it may run beside the
    // caller's work; the future waits for it even when that work throws.
    std::future<bool> digest = std::async(std::launch::async, PasswordMatchesStored, password, row->storedPassword);
    meanwhile();
    matches = digest.get();
  } else {
    matches = PasswordMatchesStored(password, row->storedPassword);
  }
  check.outcome = matches ? PasswordCheck::Outcome::RightPassword : PasswordCheck::Outcome::WrongPassword;
  return check;
}

PasswordCheck VerifyUserPassword(const QString& name, const QString& password,
                                 const std::function<void()>& meanwhile) {
  auto db = OpenMainDatabase();
  return VerifyUserPassword(*db, name, password, meanwhile);
}

bool SetOperatorPassword(dao::Database& db, const QString& name, const QString& password) {
  const auto row = FindOperator(db, name);
  if (!row) return false;
  db.execute(QStringLiteral("UPDATE usr SET [StoredPassword]=? WHERE [ID]=?"),
             {MakeStoredPassword(password), row->id});
  return true;
}

namespace {
// The initial password admin still has, "" when he has chosen his own.
QString adminInitialPassword(dao::Database& db) {
  const auto row = FindOperator(db, QString::fromUtf8(kDeliveredAdminName));
  if (!row) return QString();
  for (const QString& password : InitialAdminPasswords())
    if (PasswordMatchesStored(password, row->storedPassword)) return password;
  return QString();
}
}  // namespace

bool AdminHasInitialPassword(dao::Database& db) { return !adminInitialPassword(db).isEmpty(); }

QString InitialPasswordTip(dao::Database& db) {
  const QString password = adminInitialPassword(db);
  if (password.isEmpty()) return QString();
  return QStringLiteral("1.admin初始密码") + password;
}

}  // namespace mh::admin
