// Buttons whose face is a picture of the skin (its caption drawn in): shown at the picture's own size, without a
// button frame, with the hand cursor while the mouse is over them.
#include "SkinPictureButton.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "Skin.h"

namespace mh {

void ShowSkinPicture(QAbstractButton& button, const QString& relative) {
  button.setCursor(Qt::PointingHandCursor);
  const QPixmap picture(SkinFile(relative));
  if (picture.isNull()) return;
  button.setText(QString());
  button.setIcon(picture);
  button.setIconSize(picture.size());
  if (auto* tool = qobject_cast<QToolButton*>(&button)) {
    tool->setAutoRaise(true);
  } else if (auto* push = qobject_cast<QPushButton*>(&button)) {
    push->setFlat(true);
    push->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0px; }"));
    push->setFixedSize(picture.size());
  }
}

}  // namespace mh
