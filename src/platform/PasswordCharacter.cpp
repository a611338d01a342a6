// The password boxes of the programs and the character they show for each typed one, set through a style of the box's
// own rather than a style sheet, whose parser would cost the login its first moments.
#include "PasswordCharacter.h"

#include <QApplication>
#include <QLineEdit>
#include <QProxyStyle>

namespace mh {

namespace {

// The application's style with one hint changed. A style of its own kind
// underneath, as the application's style belongs to the application.
class PasswordCharacterStyle : public QProxyStyle {
 public:
  PasswordCharacterStyle(QChar shown, QObject* owner)
      : QProxyStyle(QApplication::style()->name()), shown_(shown) {
    setParent(owner);
  }

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return shown_.unicode();
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

 private:
  QChar shown_;
};

}  // namespace

void MakePasswordBox(QLineEdit& box) {
  box.setEchoMode(QLineEdit::Password);
  box.setStyle(new PasswordCharacterStyle(kPasswordCharacter, &box));
}

}  // namespace mh
