#include "ExitSequence.h"

namespace mh {

QString ExitBackupSetName(const QDateTime& when, int random) {
  return when.toString(QStringLiteral("yyyyMMdd_HHmmss_")) + QString::number(random);
}

QString ExitBackupFolder(const QString& typed) {
  QString folder = typed.trimmed();
  if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace mh
