// Test double of the dialog facade: records every dialog that was shown and answers from queues.
#include "ScriptedDialogs.h"

namespace mh {

// The double is installed as the facade's backend before it is returned, so the caller can fill
// its queues through the same pointer the facade answers from.
std::shared_ptr<ScriptedDialogs> ScriptedDialogs::installNew() {
  auto d = std::make_shared<ScriptedDialogs>();
  Dialogs::install(d);
  return d;
}

// Only records of kind "message" are kept; prompts, file, folder and colour dialogs and own
// windows are left out.
QStringList ScriptedDialogs::messages() const {
  QStringList out;
  for (const Shown& s : shown)
    if (s.kind == QLatin1String("message")) out << s.text;
  return out;
}

Dialogs::Answer ScriptedDialogs::message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                         QWidget*) {
  // An empty title is recorded as kProgramTitle, so a test can compare titles without knowing
  // which callers passed none.
  shown.append({QStringLiteral("message"), text, title.isEmpty() ? QString::fromUtf8(kProgramTitle) : title, icon,
                buttons});
  // The record is appended first, so whileShown sees this very message as shown.last() and runs
  // before any answer is dequeued.
  if (whileShown) whileShown(shown.last());
  if (!answers.isEmpty()) return answers.dequeue();
  // With no queued answer: Ok for a plain message, No for a yes/no question, Cancel for any other
  // button set.
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    default: return Answer::Cancel;
  }
}

bool ScriptedDialogs::input(const QString& prompt, const QString& title, QString& value, QWidget*) {
  shown.append({QStringLiteral("input"), prompt, title, Icon::None, Buttons::OkCancel});
  if (inputs.isEmpty()) return false;
  const QString v = inputs.dequeue();
  // A queued null string cancels and leaves value as it was; an empty but non-null string is
  // accepted and empties value.
  if (v.isNull()) return false;
  value = v;
  return true;
}

// Open, save and folder dialogs all draw from the one paths queue in call order; an empty queue
// returns a null string, which counts as cancel.
QString ScriptedDialogs::openFile(const QString& title, const QString& startPath, const QString&, QWidget*) {
  shown.append({QStringLiteral("open"), title, title, Icon::None, Buttons::Ok, startPath});
  return paths.isEmpty() ? QString() : paths.dequeue();
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& startPath, const QString&, QWidget*) {
  shown.append({QStringLiteral("save"), title, title, Icon::None, Buttons::Ok, startPath});
  return paths.isEmpty() ? QString() : paths.dequeue();
}

QString ScriptedDialogs::folder(const QString& title, const QString& startPath, QWidget*) {
  shown.append({QStringLiteral("folder"), title, title, Icon::None, Buttons::Ok, startPath});
  return paths.isEmpty() ? QString() : paths.dequeue();
}

QColor ScriptedDialogs::color(const QColor&, QWidget*) {
  shown.append({QStringLiteral("color"), QString(), QString()});
  return colors.isEmpty() ? QColor() : colors.dequeue();
}

bool ScriptedDialogs::ownWindow(QDialog& window, const QString& text) {
  shown.append({QStringLiteral("window"), text, QString()});
  if (whileShown) whileShown(shown.last());
  // Acts take precedence over answers; an answer other than Ok or Yes, or none at all, closes the
  // window unaccepted.
  if (!windowActs.isEmpty()) return windowActs.dequeue()(window);
  if (answers.isEmpty()) return false;
  const Answer answer = answers.dequeue();
  return answer == Answer::Ok || answer == Answer::Yes;
}

// previous_ is read in the initializer list, before installNew replaces the backend in the body,
// so the destructor restores the earlier one.
DialogScript::DialogScript() : previous_(Dialogs::installed()) { double_ = ScriptedDialogs::installNew(); }
DialogScript::~DialogScript() { Dialogs::install(previous_); }

}  // namespace mh
