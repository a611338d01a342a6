#pragma once
// The name of a dated backup set, as the exit's backup and a record
// database's rebuild make them.
#include <QDateTime>
#include <QString>

namespace mh {

// Date as eight digits, "_", time as six digits, "_" and the three-digit
// random number, e.g. "20240305_070809_123".
QString DatedBackupSetName(const QDateTime& when, int random);

}  // namespace mh
