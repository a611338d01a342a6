#include "BackupSetName.h"

namespace mh {

QString DatedBackupSetName(const QDateTime& when, int random) {
  return when.toString(QStringLiteral("yyyyMMdd_HHmmss_")) + QString::number(random);
}

}  // namespace mh
