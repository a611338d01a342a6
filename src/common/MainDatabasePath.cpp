// Where the main database lies: data/mhpy_bill.pr2 in the program folder.
#include "MainDatabasePath.h"

#include "platform/PathRules.h"

namespace mh {

QString MainDatabasePath() { return paths::inProgramFolder(QStringLiteral("data/mhpy_bill.pr2")); }

}  // namespace mh
