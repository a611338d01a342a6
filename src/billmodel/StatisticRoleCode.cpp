#include "StatisticRoleCode.h"

namespace mh {

StatisticRole StatisticRoleOfDigit(QChar digit) {
  if (digit == u'1') return StatisticRole::Date;
  if (digit == u'2') return StatisticRole::Amount;
  return StatisticRole::None;
}

QChar DigitOfStatisticRole(StatisticRole role) { return QChar(char16_t(u'0' + int(role))); }

StatisticRoleCode::StatisticRoleCode(const QString& stored) : text_(stored) {
  const QChar first = stored.isEmpty() ? QChar() : stored.at(0);
  role_ = StatisticRoleOfDigit(first);
  known_ = first == u'0' || first == u'1' || first == u'2';
}

StatisticRoleCode::StatisticRoleCode(StatisticRole role) : text_(DigitOfStatisticRole(role)), role_(role) {}

}  // namespace mh
