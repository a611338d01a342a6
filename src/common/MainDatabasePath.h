#pragma once
// Where the main database lies: data/mhpy_bill.pr2 in the program folder.
#include <QString>

namespace mh {

QString MainDatabasePath();

}  // namespace mh
