#include "MainDatabasePath.h"

#include "platform/PathRules.h"

namespace mh {

QString MainDatabasePath() { return paths::inProgramFolder(QStringLiteral("data/mhpy_bill.pr2")); }

}  // namespace mh
