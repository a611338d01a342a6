// The initial password of the delivered privileged operator "admin".
#include "InitialPassword.h"

#include "common/IniSettings.h"

namespace mh::admin {
namespace {
// The password the main database is delivered with for admin.
const char* const kDeliveredPassword = "907590";
}  // namespace

QString InitialAdminPassword() {
  const QString value = ReadIniValue(QStringLiteral("用户"), QStringLiteral("初始密码")).trimmed();
  return value.isEmpty() ? QString::fromLatin1(kDeliveredPassword) : value;
}

QStringList InitialAdminPasswords() {
  QStringList passwords{InitialAdminPassword()};
  const QString delivered = QString::fromLatin1(kDeliveredPassword);
  if (!passwords.contains(delivered)) passwords.append(delivered);
  return passwords;
}

bool IsInitialAdminPassword(const QString& password) { return InitialAdminPasswords().contains(password); }

}  // namespace mh::admin
