#pragma once
// A block's statistic role as the template stores it: the list text the
// designer chose ("1.时间依据") or the bare digit the statistics preparation
// writes ("1"). Kept as stored and written back unchanged; its role is read
// once, when it is loaded or given.
#include <QString>

#include "StatisticRole.h"

namespace mh {

class StatisticRoleCode {
 public:
  StatisticRoleCode() : StatisticRoleCode(StatisticRole::None) {}
  // Implicit: a stored text and a list text are both role codes.
  StatisticRoleCode(const QString& stored);  // NOLINT(google-explicit-constructor)
  StatisticRoleCode(const char* utf8) : StatisticRoleCode(QString::fromUtf8(utf8)) {}  // NOLINT(google-explicit-constructor)
  // The bare digit of role ("0", "1" or "2").
  StatisticRoleCode(StatisticRole role);  // NOLINT(google-explicit-constructor)

  const QString& text() const { return text_; }
  StatisticRole role() const { return role_; }
  // The text starts with "0", "1" or "2". Another start (a damaged row) reads
  // as None; the template's loader replaces it and tells the user.
  bool known() const { return known_; }

  bool operator==(const StatisticRoleCode& other) const { return text_ == other.text_; }

 private:
  QString text_;
  StatisticRole role_ = StatisticRole::None;
  bool known_ = true;
};

}  // namespace mh
