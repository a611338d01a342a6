// The level of an operator, stored in usr.权限标志 as "9" (privileged) or "1" (ordinary).
#include "OperatorLevel.h"

namespace mh::admin {

OperatorLevel OperatorLevelOf(const QString& storedFlag) {
  if (storedFlag == QLatin1String("9")) return OperatorLevel::Privileged;
  if (storedFlag == QLatin1String("1")) return OperatorLevel::Ordinary;
  return OperatorLevel::Unrecognised;
}

}  // namespace mh::admin
