#include "RecordDatabasePath.h"

#include "common/BillCode.h"
#include "platform/PathRules.h"

namespace mh {

QString RecordDatabasePath(const QString& billCode) {
  // A code that could step out of data/ names no file at all.
  if (!IsBillCodeSafeForFileName(billCode)) return QString();
  return paths::inProgramFolder(QStringLiteral("data/data_") + billCode + QStringLiteral(".dat"));
}

}  // namespace mh
