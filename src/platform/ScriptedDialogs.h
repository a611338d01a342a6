#pragma once
// Test double of the dialog facade: records every dialog that was shown and
// answers from queues. With an empty queue a message answers Ok (or No for a
// question, Cancel where it has one), a prompt or file dialog is cancelled.
#include <QList>
#include <QQueue>
#include <functional>

#include "Dialogs.h"

namespace mh {

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    QString kind;  // "message", "input", "open", "save", "folder", "color", "window"
    QString text;  // message text or prompt / dialog title
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString startPath;  // where a file or folder dialog opened
  };

  QList<Shown> shown;
  QQueue<Answer> answers;         // for message()
  QQueue<QString> inputs;         // for input(); a null QString = cancel
  QQueue<QString> paths;          // for openFile/saveFile/folder; "" = cancel
  QQueue<QColor> colors;          // for color(); invalid = cancel
  // Runs while a message is shown, before it is answered: what happens
  // elsewhere (another program writing a file) while the box is open.
  std::function<void(const Shown& message)> whileShown;
  // For ownWindow(): each acts on the window as a user would (shows it,
  // clicks its buttons) and returns whether it was accepted. With none left
  // the window is not shown and the answers queue answers it: Ok or Yes
  // accept, nothing queued closes it.
  QQueue<std::function<bool(QDialog&)>> windowActs;

  // Installs a fresh double as the facade's backend and returns it; the Qt
  // dialogs come back when the returned guard dies.
  static std::shared_ptr<ScriptedDialogs> installNew();

  // Texts of all messages shown, in order.
  QStringList messages() const;
  const Shown* last() const { return shown.isEmpty() ? nullptr : &shown.last(); }

  Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons, QWidget* parent) override;
  bool input(const QString& prompt, const QString& title, QString& value, QWidget* parent) override;
  QString openFile(const QString& title, const QString& startPath, const QString& filter, QWidget* parent) override;
  QString saveFile(const QString& title, const QString& startPath, const QString& filter, QWidget* parent) override;
  QString folder(const QString& title, const QString& startPath, QWidget* parent) override;
  QColor color(const QColor& initial, QWidget* parent) override;
  bool ownWindow(QDialog& window, const QString& text) override;
};

// Installs a ScriptedDialogs for the lifetime of the guard (use in a test
// fixture): `DialogScript script; ... script->answers.enqueue(Dialogs::Answer::Yes);`
// The backend that was installed before comes back when the guard dies.
class DialogScript {
 public:
  DialogScript();
  ~DialogScript();
  ScriptedDialogs* operator->() const { return double_.get(); }
  ScriptedDialogs& operator*() const { return *double_; }

 private:
  std::shared_ptr<ScriptedDialogs> double_;
  std::shared_ptr<Dialogs> previous_;
};

}  // namespace mh
