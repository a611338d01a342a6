#include "BillCode.h"

namespace mh {

QString CategoryCodeOf(const QString& billCode) {
  const int dash = billCode.indexOf(QLatin1Char('-'));
  if (dash == 1 || dash == 2) return billCode.left(dash);
  return billCode.left(2);
}

}  // namespace mh
