#pragma once
// The level of an operator, stored in usr.权限标志 as "9" (privileged) or
// "1" (ordinary).
#include <QString>

namespace mh::admin {

enum class OperatorLevel {
  Ordinary,      // "1"
  Privileged,    // "9"
  Unrecognised,  // any other stored text: proves nothing
};

OperatorLevel OperatorLevelOf(const QString& storedFlag);

}  // namespace mh::admin
