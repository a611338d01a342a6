#pragma once
// Pieces of the exit sequence that need no window.
#include <QString>

namespace mh {

// The backup folder typed in the exit dialog, trimmed and ending in a separator.
QString ExitBackupFolder(const QString& typed);

}  // namespace mh
