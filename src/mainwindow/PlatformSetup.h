#pragma once
// Application-wide settings of the desktop the program runs on.
#include <QString>

class QApplication;

namespace mh {

// Loads Qt's Chinese translations, so standard buttons read 是/否/确定.
void InstallChineseTranslations(QApplication& app);

// Maps the Windows font names the bills and forms are designed with ("宋体",
// "黑体", "SimSun", ...) to an installed CJK font. Fonts keep the name as
// chosen; only drawing substitutes.
void InstallFontSubstitutes();

// The installed font that stands in for the Windows CJK fonts, "" when none.
QString CjkSubstituteFamily();

}  // namespace mh
