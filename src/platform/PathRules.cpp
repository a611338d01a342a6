// File-name rules of the program folder: names are matched without regard to case (Set.ini and set.ini, AN and An name
// one file each), and Windows-style "\" separators are accepted wherever a path is taken.
#include "PathRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace mh::paths {
namespace {
// Holds the folder given to setProgramFolder; empty means none was set. A function-local static is
// built on first use, so it is ready even when called during another file's static initialisation.
QString& programFolderOverride() {
  static QString folder;
  return folder;
}
}  // namespace

QString normalizeSeparators(const QString& path) {
  QString p = path;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return p;
}

QString resolve(const QString& path) {
  const QString p = normalizeSeparators(path);
  // An empty path, or one that exists as written, is returned without listing any folder.
  if (p.isEmpty() || QFileInfo::exists(p)) return p;

  const bool absolute = p.startsWith(QLatin1Char('/'));
  const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  // An absolute path starts the walk at "/"; a relative one starts empty, and its first folder
  // listed is ".".
  QString current = absolute ? QStringLiteral("/") : QString();
  bool walking = true;  // false once a component matched nothing
  for (const QString& part : parts) {
    // Joins without doubling the separator: "/" and "etc" give "/etc", "a" and "b" give "a/b".
    QString next = current.isEmpty() || current.endsWith(QLatin1Char('/')) ? current + part
                                                                          : current + QLatin1Char('/') + part;
    // Once a component matches nothing, no folder below it exists to list, so it and every later
    // component are kept as given.
    if (walking && !QFileInfo::exists(next) && part != QLatin1String(".") && part != QLatin1String("..")) {
      const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
      const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
      QString match;
      for (const QString& e : entries) {
        // When names differ only by case, the first in the listing's order wins.
        if (e.compare(part, Qt::CaseInsensitive) == 0) {
          match = e;
          break;
        }
      }
      if (match.isEmpty()) {
        walking = false;
      } else {
        next = current.isEmpty() || current.endsWith(QLatin1Char('/')) ? current + match
                                                                      : current + QLatin1Char('/') + match;
      }
    }
    current = next;
  }
  // split dropped a trailing "/", so it is put back here.
  if (p.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/'))) current += QLatin1Char('/');
  return current;
}

QString programFolder() {
  if (!programFolderOverride().isEmpty()) return programFolderOverride();
  // Without an application object, the working folder is used instead.
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

void setProgramFolder(const QString& folder) {
  QString f = normalizeSeparators(folder);
  while (f.size() > 1 && f.endsWith(QLatin1Char('/'))) f.chop(1);
  programFolderOverride() = f;
}

QString inProgramFolder(const QString& relative) {
  QString rel = normalizeSeparators(relative);
  while (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
  return resolve(programFolder() + QLatin1Char('/') + rel);
}

}  // namespace mh::paths
