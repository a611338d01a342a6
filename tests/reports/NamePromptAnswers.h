#pragma once
// Answers the name prompts to come as a user would, one answer each time a
// prompt is in front: clicks into the box, types over what it offers and
// presses 确定(&O); a null answer presses 放弃(&A) instead. Notes what each
// prompt asked and offered.
#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "reports/NamePromptDialog.h"

namespace mh {

// Acts on each prompt once it has been shown and is the modal window in
// front, however long that takes; a prompt that stays open (a blank answer
// is refused) is answered again with the next answer.
class NamePromptAnswers : public QObject {
 public:
  NamePromptAnswers() { QApplication::instance()->installEventFilter(this); }

  QStringList answers;
  QStringList questions;
  QStringList offered;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* prompt = qobject_cast<NamePromptDialog*>(watched)) answerSoon(prompt);
    return false;
  }

 private:
  void answerSoon(NamePromptDialog* prompt) {
    QMetaObject::invokeMethod(this, [this, prompt = QPointer<NamePromptDialog>(prompt)] { answer(prompt); },
                              Qt::QueuedConnection);
  }
  void answer(NamePromptDialog* prompt) {
    if (!prompt || !prompt->isVisible() || QApplication::activeModalWidget() != prompt) return;
    if (answers.isEmpty()) {  // unexpected: never hang
      prompt->reject();
      return;
    }
    const QString answer = answers.takeFirst();
    questions << prompt->questionLabel->text();
    offered << prompt->nameEdit->text();
    if (answer.isNull()) {
      QTest::mouseClick(prompt->abandonButton, Qt::LeftButton);
      return;
    }
    QTest::mouseClick(prompt->nameEdit, Qt::LeftButton);
    QTest::keyClick(prompt->nameEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(prompt->nameEdit, Qt::Key_Delete);
    // Key presses carrying each character (keyClicks sends Latin-1 only).
    for (const QChar ch : answer)
      QTest::sendKeyEvent(QTest::Click, prompt->nameEdit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::mouseClick(prompt->okButton, Qt::LeftButton);
    // A refused answer leaves the prompt open for the next one.
    answerSoon(prompt);
  }
};

}  // namespace mh
