// The pictures of the window's buttons, from the skin's AN folder.
#include "SkinButton.h"

#include "common/Skin.h"

namespace mh {

QString SkinButton(const QString& fileName) { return SkinFile(QStringLiteral("AN/") + fileName); }

QString SkinButton(const QString& fileName, const QString& skin) {
  return SkinFile(QStringLiteral("AN/") + fileName, skin);
}

}  // namespace mh
