#pragma once
// Application-wide settings of the desktop the program runs on.
#include <QString>

#include "platform/QtTranslations.h"

class QApplication;

namespace mh {

// Maps the Windows font names the bills and forms are designed with ("宋体",
// "黑体", "SimSun", ...) to an installed CJK font. Fonts keep the name as
// chosen; only drawing substitutes.
void InstallFontSubstitutes();

// The installed font that stands in for the Windows CJK fonts, "" when none.
QString CjkSubstituteFamily();

}  // namespace mh
