#include "InitialPassword.h"

#include "common/IniSettings.h"

namespace mh::admin {

QString InitialAdminPassword() {
  const QString value = ReadIniValue(QStringLiteral("用户"), QStringLiteral("初始密码")).trimmed();
  return value.isEmpty() ? QStringLiteral("907590") : value;
}

}  // namespace mh::admin
