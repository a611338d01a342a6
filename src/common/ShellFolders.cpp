#include "ShellFolders.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Dialogs.h"
#include "platform/PathRules.h"

namespace mh {

namespace {

// A dialog told to start in a folder that is not there opens somewhere else
// with the missing name typed into its name box.
QString existingOrHome(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath() + QLatin1Char('/');
}

}  // namespace

QString ShowFileDialog(QWidget* owner, const QString& initialName, const QString& title, const QString& filter,
                       bool isSave) {
  if (gLastFolder.isEmpty()) gLastFolder = SpecialFolderPath(0) + QLatin1Char('/');
  const QString start = existingOrHome(gLastFolder) + paths::normalizeSeparators(initialName);
  const QString chosen = isSave ? dialogs().saveFile(title, start, filter, owner)
                                : dialogs().openFile(title, start, filter, owner);
  if (chosen.isEmpty()) return {};
  if (!isSave && !QFileInfo(chosen).isFile()) {
    dialogs().warn(QStringLiteral("文件不存在：") + QDir::toNativeSeparators(chosen));
    return {};
  }
  const QString folder = QFileInfo(chosen).absolutePath();
  gLastFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  return chosen;
}

QString FileFilter(const QString& description, const QStringList& extensions) {
  QStringList patterns;
  for (const QString& e : extensions) {
    for (const QString& cased : {e.toLower(), e.toUpper()}) {
      const QString pattern = QStringLiteral("*.") + cased;
      if (!patterns.contains(pattern)) patterns << pattern;
    }
  }
  return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString BrowseForFolder(const QString& title, const QString& startFolder) {
  QString folder = dialogs().folder(title, existingOrHome(startFolder.isEmpty() ? SpecialFolderPath(0) : startFolder));
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

}  // namespace mh
