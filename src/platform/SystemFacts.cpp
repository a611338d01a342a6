// Facts about the computer and the user that the program shows or files by.
#include "SystemFacts.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

namespace mh::system {
namespace {
// An empty location falls back to the home folder; trailing slashes are stripped except a lone
// root, so "/home/u/" gives "/home/u" while "/" stays "/".
QString location(QStandardPaths::StandardLocation l) {
  QString p = QStandardPaths::writableLocation(l);
  if (p.isEmpty()) p = QDir::homePath();
  while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
  return p;
}
}  // namespace

QString userName() {
  // The passwd entry of the effective user comes first; without one, or without a name, USER is
  // read, which gives "" when unset.
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

QString bitness() {
  // Any architecture name containing "64" counts as 64-bit, e.g. "x86_64" or "arm64"; "i386" gives
  // "32".
  return QSysInfo::currentCpuArchitecture().contains(QLatin1String("64")) ? QStringLiteral("64")
                                                                          : QStringLiteral("32");
}

QString desktopFolder() { return location(QStandardPaths::DesktopLocation); }
QString documentsFolder() { return location(QStandardPaths::DocumentsLocation); }
QString applicationDataFolder() { return location(QStandardPaths::GenericDataLocation); }
QString fontsFolder() { return location(QStandardPaths::FontsLocation); }
QString applicationsFolder() { return location(QStandardPaths::ApplicationsLocation); }
// location has no trailing slash, so appending "/autostart" joins with exactly one separator.
QString autostartFolder() { return location(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart"); }
QString templatesFolder() { return location(QStandardPaths::TemplatesLocation); }
QString cacheFolder() { return location(QStandardPaths::GenericCacheLocation); }

QString tempFolder() {
  QString t = QDir::tempPath();
  // A slash is added only when missing, so "/tmp" becomes "/tmp/" and "/" is unchanged.
  if (!t.endsWith(QLatin1Char('/'))) t += QLatin1Char('/');
  return t;
}

}  // namespace mh::system
