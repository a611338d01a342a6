// Pieces of the exit sequence that need no window.
#include "ExitSequence.h"

namespace mh {

QString ExitBackupFolder(const QString& typed) {
  QString folder = typed.trimmed();
  if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace mh
