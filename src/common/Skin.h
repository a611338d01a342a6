#pragma once
// The skin: the folder under skin/ whose pictures the windows show, chosen by
// the setting [公共参数] 皮肤 of Set.ini. The setting is its one owner, so a
// skin chosen from the menu and a missing skin put right at start-up are seen
// alike by every window.
#include <QString>

namespace mh {

inline constexpr const char* kDefaultSkin = "默认皮肤";

// The skin in use: the setting, or the default skin when the setting is
// blank, is no plain folder name or names no folder under skin/.
QString SkinName();

// The skin as the setting names it ("默认皮肤" when blank), whether or not
// its folder exists.
QString ChosenSkinName();

// A file of the skin in use: program folder, "skin/", the skin's name, "/"
// and relative (button pictures under "AN/"), matched without regard to case.
QString SkinFile(const QString& relative);
// The same file of the skin named skin (a SkinName() answer), for callers
// that look up many files of one skin.
QString SkinFile(const QString& relative, const QString& skin);

}  // namespace mh
