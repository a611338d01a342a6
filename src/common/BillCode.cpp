// Bill codes are the category code (one or two characters), "-" and the code within the category.
#include "BillCode.h"

#include "platform/PathRules.h"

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

QString RecordDatabasePath(const QString& billCode) {
  // A code that could step out of data/ names no file at all.
  if (!IsBillCodeSafeForFileName(billCode)) return QString();
  return paths::inProgramFolder(QStringLiteral("data/data_") + billCode + QStringLiteral(".dat"));
}

}  // namespace mh
