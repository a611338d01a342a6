#pragma once
// Buttons whose face is a picture of the skin (its caption drawn in): shown
// at the picture's own size, without a button frame, with the hand cursor
// while the mouse is over them.
#include <QString>

class QAbstractButton;

namespace mh {

// Dresses button with the skin's picture relative (e.g. "AN/Qu.jpg"). When
// the skin lacks the picture the button keeps its text, so it can still be
// found and pressed.
void ShowSkinPicture(QAbstractButton& button, const QString& relative);

}  // namespace mh
