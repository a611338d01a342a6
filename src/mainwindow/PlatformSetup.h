#pragma once
// Application-wide settings of the desktop the program runs on.
#include <QString>

#include "platform/QtTranslations.h"

class QApplication;

namespace mh {

// Maps the Windows font names the bills and forms are designed with ("宋体",
// "黑体", "SimSun", ...) to an installed CJK font. Fonts keep the name as
// chosen; only drawing substitutes. A default font in one of fontconfig's
// generic names ("Sans Serif") is asked for by the face it resolves to.
void InstallFontSubstitutes();

// The installed font that stands in for the Windows CJK fonts, "" when none.
QString CjkSubstituteFamily();

}  // namespace mh
