#include "BackupSetName.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "DbFiles.h"
#include "platform/PathRules.h"

namespace mh {

QString DatedBackupSetName(const QDateTime& when, int random) {
  return when.toString(QStringLiteral("yyyyMMdd_HHmmss_")) + QString::number(random);
}

QString CreateBackupSetFolder(const QString& requested, QString* reason) {
  QString base = paths::normalizeSeparators(requested);
  while (base.size() > 1 && base.endsWith(QLatin1Char('/'))) base.chop(1);
  for (int n = 1; n < 1000; ++n) {
    const QString candidate = n == 1 ? base : base + QStringLiteral("_%1").arg(n);
    // mkdir itself decides, so two runs racing for one name never share it.
    if (::mkdir(QFile::encodeName(candidate).constData(), 0700) == 0) return candidate + QLatin1Char('/');
    if (errno != EEXIST) {
      if (reason)
        *reason = QStringLiteral("无法创建备份目录“%1”：%2")
                      .arg(QDir::toNativeSeparators(candidate),
                           errno == ENOSPC || errno == EDQUOT ? DiskFullText()
                                                              : QString::fromLocal8Bit(std::strerror(errno)));
      return {};
    }
  }
  if (reason) *reason = QStringLiteral("无法创建备份目录“%1”").arg(QDir::toNativeSeparators(base));
  return {};
}

}  // namespace mh
