// Picking files and folders.
#include "ShellFolders.h"

#include <initializer_list>

#include <QDir>
#include <QFileInfo>

#include "platform/Dialogs.h"
#include "platform/PathRules.h"

namespace mh {

namespace {

// A dialog told to open in a folder that does not exist opens in the working
// folder, which is the program's, with the missing name typed into its name
// box: a folder that has gone gives way to the next candidate, then to the
// home folder.
QString firstExistingFolder(std::initializer_list<QString> candidates) {
  for (const QString& folder : candidates)
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return QDir::homePath() + QLatin1Char('/');
}

}  // namespace

QString ShowFileDialog(QWidget* owner, const QString& initialName, const QString& title, const QString& filter,
                       bool isSave) {
  Dialogs& d = dialogs();
  if (d.lastFolder().isEmpty()) d.setLastFolder(SpecialFolderPath(SpecialFolder::Desktop) + QLatin1Char('/'));
  const QString start = firstExistingFolder({d.lastFolder(), SpecialFolderPath(SpecialFolder::Desktop) + QLatin1Char('/')}) +
                        paths::normalizeSeparators(initialName);
  const QString chosen = isSave ? d.saveFile(title, start, filter, owner) : d.openFile(title, start, filter, owner);
  if (chosen.isEmpty()) return {};
  if (!isSave && !QFileInfo(chosen).isFile()) {
    d.warn(QStringLiteral("文件不存在：") + QDir::toNativeSeparators(chosen));
    return {};
  }
  const QString folder = QFileInfo(chosen).absolutePath();
  d.setLastFolder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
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

QString BrowseForFolder(const QString& title) {
  QString folder = dialogs().folder(title, firstExistingFolder({SpecialFolderPath(SpecialFolder::Desktop)}));
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

}  // namespace mh
