/*
 * Joins the program folder, "skin/", the current gSkinName and name into one path.
 */
#include "SkinFile.h"

#include "common/Globals.h"
#include "platform/PathRules.h"

namespace mh::admin {

QString SkinFile(const QString& name) {
  return paths::inProgramFolder(QStringLiteral("skin/") + gSkinName + QLatin1Char('/') + name);
}

}  // namespace mh::admin
