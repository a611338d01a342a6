// The skin: the folder under skin/ whose pictures the windows show, chosen by the setting [公共参数] 皮肤 of Set.ini.
#include "Skin.h"

#include <QFileInfo>

#include "IniSettings.h"
#include "platform/PathRules.h"

namespace mh {

QString ChosenSkinName() {
  const QString chosen = ReadIniValue(QStringLiteral("公共参数"), QStringLiteral("皮肤"));
  return chosen.isEmpty() ? QString::fromUtf8(kDefaultSkin) : chosen;
}

QString SkinName() {
  const QString chosen = ChosenSkinName();
  const bool plainName = !chosen.contains(QLatin1Char('/')) && !chosen.contains(QLatin1Char('\\')) &&
                         chosen != QLatin1String(".") && chosen != QLatin1String("..");
  if (plainName && QFileInfo(paths::inProgramFolder(QStringLiteral("skin/") + chosen)).isDir()) return chosen;
  return QString::fromUtf8(kDefaultSkin);
}

QString SkinFile(const QString& relative) { return SkinFile(relative, SkinName()); }

QString SkinFile(const QString& relative, const QString& skin) {
  return paths::inProgramFolder(QStringLiteral("skin/") + skin + QLatin1Char('/') + relative);
}

}  // namespace mh
