#pragma once
// Answers the name prompts to come as a user would, one answer each time a
// prompt is in front: clicks into the box, types over what it offers and
// presses 确定(&O); a null answer presses 放弃(&A) instead. Notes what each
// prompt asked and offered.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "reports/NamePromptDialog.h"

namespace mh {

class NamePromptAnswers {
 public:
  NamePromptAnswers() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    clock_.start();
    timer_.start();
  }

  QStringList answers;
  QStringList questions;
  QStringList offered;

 private:
  void tick() {
    auto* prompt = qobject_cast<NamePromptDialog*>(QApplication::activeModalWidget());
    if (!prompt || !prompt->isVisible()) return;
    if (answers.isEmpty() || clock_.elapsed() > 10000) {  // unexpected: never hang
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
  }

  QTimer timer_;
  QElapsedTimer clock_;
};

}  // namespace mh
