#pragma once
// The name of a dated backup set, as the exit's backup and a record
// database's rebuild make them, and the making of a set's folder.
#include <QDateTime>
#include <QString>

namespace mh {

// Date as eight digits, "_", time as six digits, "_" and the three-digit
// random number, e.g. "20240305_070809_123".
QString DatedBackupSetName(const QDateTime& when, int random);

// Makes a backup set's folder (one level: its parent must exist). A set is
// never written over: the folder is requested itself when it does not exist,
// else requested + "_2", "_3" ... Returns it ending in "/", or "" with the
// reason.
QString CreateBackupSetFolder(const QString& requested, QString* reason);

}  // namespace mh
