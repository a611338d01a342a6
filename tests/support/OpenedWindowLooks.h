#pragma once
// How the boxes, dialogs and menus a window opens look beside the same ones
// opened from nowhere. A style sheet reaches every window its widget owns:
// one on a dialog that is not kept to the dialog's own controls paints the
// boxes the dialog opens too (white text on a box's light grey), one on a
// text box the menu the box opens.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "platform/DialogPlacement.h"
#include "platform/ScriptedDialogs.h"

namespace mh::testing {

// The colours a widget paints its texts and grounds in, and its font.
struct Look {
  QString widget;
  QColor text, ground, fieldText, field, buttonText, button;
  QFont font;
  bool operator==(const Look& o) const {
    return text == o.text && ground == o.ground && fieldText == o.fieldText && field == o.field &&
           buttonText == o.buttonText && button == o.button && font == o.font;
  }
};

inline void PrintTo(const Look& l, std::ostream* os) {
  *os << l.widget.toStdString() << " text " << l.text.name().toStdString() << " on "
      << l.ground.name().toStdString() << ", field " << l.fieldText.name().toStdString() << " on "
      << l.field.name().toStdString() << ", button " << l.buttonText.name().toStdString() << " on "
      << l.button.name().toStdString() << ", " << l.font.toString().toStdString();
}

inline Look LookOf(QWidget& w) {
  w.ensurePolished();
  const QPalette& p = w.palette();
  return {QString::fromLatin1(w.metaObject()->className()), p.color(QPalette::WindowText), p.color(QPalette::Window),
          p.color(QPalette::Text), p.color(QPalette::Base), p.color(QPalette::ButtonText), p.color(QPalette::Button),
          w.font()};
}

// A message box as the dialog facade makes it for parent (its window, or
// the modal window in front), with every kind of control a box or dialog
// holds: the look of each.
inline QList<Look> OwnedBoxLooks(QWidget* parent) {
  QMessageBox box(parent ? DialogOwner(parent) : nullptr);
  box.setText(QStringLiteral("至少选择一个【统计项目】。"));
  box.setIcon(QMessageBox::Warning);
  new QCheckBox(QStringLiteral("勾选"), &box);
  new QRadioButton(QStringLiteral("选项"), &box);
  new QLineEdit(QStringLiteral("文字"), &box);
  new QComboBox(&box);
  new QListWidget(&box);
  QList<Look> looks{LookOf(box)};
  for (QWidget* w : box.findChildren<QWidget*>()) looks << LookOf(*w);
  return looks;
}

// The look of a menu opened by control (nullptr: by nothing).
inline Look MenuLook(QWidget* control) {
  QMenu menu(control);
  menu.addAction(QStringLiteral("复制"));
  return LookOf(menu);
}

// The controls that open a menu of their own: text boxes, number boxes and
// labels whose text can be selected.
inline bool OpensAMenu(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
      qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
    return true;
  const auto* label = qobject_cast<const QLabel*>(w);
  return label && (label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
}

// Boxes and dialogs window owns, and the menus its controls open, look as
// they do opened from nowhere.
inline void ExpectWhatItOpensLooksPlain(QWidget& window) {
  SCOPED_TRACE(window.objectName().toStdString());
  EXPECT_EQ(OwnedBoxLooks(&window), OwnedBoxLooks(nullptr));
  const Look plainMenu = MenuLook(nullptr);
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->isWindow() || !OpensAMenu(w)) continue;
    EXPECT_EQ(MenuLook(w), plainMenu) << "the menu of " << w->metaObject()->className() << " "
                                      << w->objectName().toStdString();
  }
}

// The dialog facade with real message boxes made (not shown) for each
// message: the look of the box's text is kept, then the scripted answer
// given.
class LookedAtDialogs : public ScriptedDialogs {
 public:
  QList<Look> messageLooks;  // the text of each box, in order
  Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons, QWidget* parent) override {
    QMessageBox box(DialogOwner(parent));
    box.setText(text);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) messageLooks << LookOf(*label);
    return ScriptedDialogs::message(text, title, icon, buttons, parent);
  }
};

}  // namespace mh::testing
