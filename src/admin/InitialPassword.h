#pragma once
// The initial password of the delivered privileged operator "admin".
//
// It is a setting, not part of the code that checks passwords: it seeds the
// delivered operator row, and it tells whether admin still uses it (the tip
// of the operator dialog names it only then, and the first privileged login
// with it must choose a new password).
#include <QString>
#include <QStringList>

namespace mh::admin {

// Name of the privileged operator the main database is delivered with.
inline constexpr const char* kDeliveredAdminName = "admin";

// Set.ini [用户] 初始密码, or "907590" when the key is missing.
QString InitialAdminPassword();

// Every password the delivered admin row may still hold: the setting, and
// the value the database is delivered with when the setting was changed
// later (changing the setting changes no stored password).
QStringList InitialAdminPasswords();

// True when password is one of InitialAdminPasswords().
bool IsInitialAdminPassword(const QString& password);

}  // namespace mh::admin
