// Every message box, question, input prompt, colour choice and file or folder dialog of the programs goes through this
// facade, so tests can script the answers and no test ever waits on a modal window.
#include "Dialogs.h"

#include <QDebug>

namespace mh {
namespace {

// Without a desktop (a program or test that links no widgets) a box cannot be
// shown: its text goes to the log and it is answered as a closed box would be.
class UnshownDialogs : public Dialogs {
 public:
  Answer message(const QString& text, const QString& title, Icon, Buttons buttons, QWidget*) override {
    qWarning().noquote() << title << text;
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
  }
  bool input(const QString&, const QString&, QString&, QWidget*) override { return false; }
  QString openFile(const QString&, const QString&, const QString&, QWidget*) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&, QWidget*) override { return {}; }
  QString folder(const QString&, const QString&, QWidget*) override { return {}; }
  QColor color(const QColor&, QWidget*) override { return {}; }
};

struct Backend {
  std::shared_ptr<Dialogs> dialogs;
  // True while dialogs is the default one (the desktop's), not installed.
  bool isDefault = false;
  Dialogs::DesktopMaker makeDesktop = nullptr;
};

Backend& backend() {
  static Backend b;
  return b;
}

}  // namespace

bool Dialogs::ownWindow(QDialog&, const QString& text) {
  qWarning().noquote() << text;
  return false;
}

Dialogs& Dialogs::instance() {
  Backend& b = backend();
  if (!b.dialogs) {
    b.dialogs = b.makeDesktop ? b.makeDesktop() : std::make_shared<UnshownDialogs>();
    b.isDefault = true;
  }
  return *b.dialogs;
}

void Dialogs::install(std::shared_ptr<Dialogs> dialogs) {
  backend().dialogs = std::move(dialogs);
  backend().isDefault = false;
}

std::shared_ptr<Dialogs> Dialogs::installed() {
  const Backend& b = backend();
  return b.isDefault ? nullptr : b.dialogs;
}

void Dialogs::provideDesktop(DesktopMaker make) { backend().makeDesktop = make; }

}  // namespace mh
