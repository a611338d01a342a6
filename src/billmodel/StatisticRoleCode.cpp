// A block's statistic role as the template stores it: the list text the designer chose ("1.时间依据") or the bare digit
// the statistics preparation writes ("1").
#include "StatisticRoleCode.h"

namespace mh {

namespace {

// Anything but "1" and "2" is None; known() tells a stored "0" from a damaged start.
StatisticRole roleOfDigit(QChar digit) {
  if (digit == u'1') return StatisticRole::Date;
  if (digit == u'2') return StatisticRole::Amount;
  return StatisticRole::None;
}

QChar digitOfRole(StatisticRole role) { return QChar(char16_t(u'0' + int(role))); }

}  // namespace

StatisticRoleCode::StatisticRoleCode(const QString& stored) : text_(stored) {
  const QChar first = stored.isEmpty() ? QChar() : stored.at(0);
  role_ = roleOfDigit(first);
  known_ = first == u'0' || first == u'1' || first == u'2';
}

StatisticRoleCode::StatisticRoleCode(StatisticRole role) : text_(digitOfRole(role)), role_(role) {}

}  // namespace mh
