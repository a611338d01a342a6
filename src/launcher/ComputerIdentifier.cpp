// The text that names this computer in Set.ini [Evir].
#include "ComputerIdentifier.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSysInfo>

namespace mh::launcher {

QStringList defaultMachineIdFiles() {
  return {QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")};
}

QString ComputerIdentifier(const QStringList& idFiles, const QString& hostName) {
  QByteArray source;
  for (const QString& path : idFiles) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    source = f.read(4096).trimmed();
    if (!source.isEmpty()) break;
  }
  if (source.isEmpty()) source = "host:" + hostName.toUtf8();
  // 128 bits of the digest keep two computers apart and the key short.
  const QByteArray digest = QCryptographicHash::hash("MHPYT-Evir:" + source, QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.left(16).toHex().toUpper());
}

QString ComputerIdentifier() { return ComputerIdentifier(defaultMachineIdFiles(), QSysInfo::machineHostName()); }

}  // namespace mh::launcher
