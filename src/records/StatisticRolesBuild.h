#pragma once
// What each confirmation of the statistics preparation runs: the record
// database built or extended with the statistic roles the user chose.
#include <QString>
#include <QVector>

#include "billmodel/StatisticRole.h"

namespace mh {

class StatisticRolesBuild {
 public:
  virtual ~StatisticRolesBuild() = default;
  // roles[blockIndexOf(n)] = the role of block n. "" once built, else the
  // reason, for the preparation to show while it stays open for another try.
  virtual QString buildWithRoles(const QVector<StatisticRole>& roles) = 0;
};

}  // namespace mh
