#pragma once
// The pictures of the window's buttons: the skin's AN folder.
#include <QString>

namespace mh {

// fileName in the AN folder of the skin in use, or of skin.
QString SkinButton(const QString& fileName);
QString SkinButton(const QString& fileName, const QString& skin);

}  // namespace mh
