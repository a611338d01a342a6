#pragma once
// The character a password box shows for each typed one, set through a
// style of the box's own: a style sheet's "lineedit-password-character"
// would cost the sheet's parser and style at the login, the first thing the
// program shows.
#include <QChar>

class QLineEdit;

namespace mh {

void ShowPasswordCharacterAs(QLineEdit& box, QChar shown);

}  // namespace mh
