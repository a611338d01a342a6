#pragma once
// Every message box, question, input prompt, colour choice and file or folder
// dialog of the programs goes through this facade, so tests can script the
// answers and no test ever waits on a modal window.
//
// In the programs the default backend shows real Qt dialogs (provided by the
// platform's widget library, DesktopDialogs.cpp). Tests install a
// ScriptedDialogs (see ScriptedDialogs.h), which records what was shown and
// answers from a queue. The facade itself needs no widgets.
#include <QColor>
#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QWidget;

namespace mh {

// The program's title, carried by every box given no title of its own.
inline constexpr const char* kProgramTitle = "墨衡票印通";

class Dialogs {
 public:
  enum class Icon { None, Information, Warning, Critical, Question };
  // OkLater: "确定" answers Ok, "以后再说" Cancel.
  enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, OkLater };
  enum class Answer { Ok, Cancel, Yes, No, Retry };

  virtual ~Dialogs() = default;

  // A message box; returns the button pressed (Cancel/No when closed).
  virtual Answer message(const QString& text, const QString& title = QString(), Icon icon = Icon::None,
                         Buttons buttons = Buttons::Ok, QWidget* parent = nullptr) = 0;
  // A one-line prompt; returns false when cancelled.
  virtual bool input(const QString& prompt, const QString& title, QString& value, QWidget* parent = nullptr) = 0;
  // Open or save file dialog; filter in Qt's "描述 (*.jpg *.bmp)" form; "" = cancelled.
  virtual QString openFile(const QString& title, const QString& startPath, const QString& filter,
                           QWidget* parent = nullptr) = 0;
  virtual QString saveFile(const QString& title, const QString& startPath, const QString& filter,
                           QWidget* parent = nullptr) = 0;
  // A folder; "" = cancelled.
  virtual QString folder(const QString& title, const QString& startPath, QWidget* parent = nullptr) = 0;
  // A colour; invalid QColor = cancelled.
  virtual QColor color(const QColor& initial, QWidget* parent = nullptr) = 0;
  // A question asked in a window of the program's own (a borderless dialog
  // with its own list and buttons), made by the caller; text says in words
  // what it asks. The desktop shows the window modally; true when it was
  // accepted. Without a desktop it is logged and answered as closed.
  virtual bool ownWindow(QDialog& window, const QString& text);

  // The folder of the file chosen last in a file dialog of this backend
  // (ending in a separator), "" until the first choice; the next file dialog
  // opens there (ShowFileDialog).
  const QString& lastFolder() const { return lastFolder_; }
  void setLastFolder(const QString& folder) { lastFolder_ = folder; }

  // Shorthands used all over the program.
  void info(const QString& text, const QString& title = QString()) { message(text, title, Icon::Information); }
  void warn(const QString& text, const QString& title = QString()) { message(text, title, Icon::Warning); }
  void error(const QString& text, const QString& title = QString()) { message(text, title, Icon::Critical); }
  bool askYesNo(const QString& text, const QString& title = QString()) {
    return message(text, title, Icon::Question, Buttons::YesNo) == Answer::Yes;
  }

  // The backend in use; the Qt one unless a test installed another.
  static Dialogs& instance();
  // Installs a backend (tests); nullptr restores the Qt dialogs.
  static void install(std::shared_ptr<Dialogs> backend);
  // The backend installed now, nullptr while the Qt dialogs are in use.
  static std::shared_ptr<Dialogs> installed();

  // The platform's widget library provides the desktop's dialogs as the
  // default backend; without it boxes are logged and answered as closed.
  using DesktopMaker = std::shared_ptr<Dialogs> (*)();
  static void provideDesktop(DesktopMaker make);

 private:
  QString lastFolder_;
};

// Shorthand for Dialogs::instance().
inline Dialogs& dialogs() { return Dialogs::instance(); }

}  // namespace mh
