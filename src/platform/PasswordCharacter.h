#pragma once
// The password boxes of the programs and the character they show for each
// typed one, set through a style of the box's own: a style sheet's
// "lineedit-password-character" would cost the sheet's parser and style at
// the login, the first thing the program shows.
#include <QChar>

class QLineEdit;

namespace mh {

// Every password box of the programs shows each typed character as this.
inline constexpr QChar kPasswordCharacter = u'*';

// Makes box a password box showing kPasswordCharacter for each character.
void MakePasswordBox(QLineEdit& box);

}  // namespace mh
