#pragma once
// A picture of the current skin: program folder, "skin/", gSkinName and the
// name (button pictures under "AN/"), matched without regard to case.
#include <QString>

namespace mh::admin {

QString SkinFile(const QString& name);

}  // namespace mh::admin
