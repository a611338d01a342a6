#include "ShellFolders.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "platform/SystemFacts.h"

namespace mh {

QString ShowFileDialog(QWidget* owner, const QString& initialName, const QString& title, const QString& filter,
                       bool isSave) {
  if (gLastFolder.isEmpty()) gLastFolder = SpecialFolderPath(0) + QLatin1Char('/');
  const QString start = gLastFolder + paths::normalizeSeparators(initialName);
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

QString BrowseForFolder(const QString& title) {
  QString folder = dialogs().folder(title, SpecialFolderPath(0));
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

QString SpecialFolderPath(int kind) {
  switch (kind) {
    case 0: return system::desktopFolder();
    case 5: return system::documentsFolder();
    case 20: return system::fontsFolder();
    case 26: return system::applicationDataFolder();
    case -10:
    case -11: return QStringLiteral("/usr/lib");
    case -12: return system::tempFolder();
    default: return {};
  }
}

}  // namespace mh
