#pragma once
// Pieces of the exit sequence that need no window.
#include <QDateTime>
#include <QString>

namespace mh {

// Name of a backup set made at exit: date as eight digits, "_", time as six
// digits, "_" and the three-digit random number.
QString ExitBackupSetName(const QDateTime& when, int random);

// The backup folder typed in the exit dialog, trimmed and ending in a separator.
QString ExitBackupFolder(const QString& typed);

}  // namespace mh
