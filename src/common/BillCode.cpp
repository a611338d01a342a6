#include "BillCode.h"

namespace mh {

QString CategoryCodeOf(const QString& billCode) {
  const int dash = billCode.indexOf(QLatin1Char('-'));
  if (dash == 1 || dash == 2) return billCode.left(dash);
  return billCode.left(2);
}

}  // namespace mh

namespace mh {

bool IsBillCodeSafeForFileName(const QString& billCode) {
  if (billCode.trimmed().isEmpty() || billCode.contains(QLatin1String(".."))) return false;
  for (const QChar c : billCode) {
    if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) return false;
  }
  return true;
}

}  // namespace mh
