#include "RecordDatabasePath.h"

#include "platform/PathRules.h"

namespace mh {

QString RecordDatabasePath(const QString& billCode) {
  return paths::inProgramFolder(QStringLiteral("data/data_") + billCode + QStringLiteral(".dat"));
}

}  // namespace mh
