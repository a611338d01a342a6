#pragma once
// Where the programs' dialogs open: centred over the window they belong to.
//
// Qt places a dialog itself only when it has a parent, and then leaves room
// for a title bar even on borderless dialogs, so they stood 40 pixels low;
// parentless ones went to the middle of the screen, wherever the main window
// was. Installed once on the application, this places every dialog that has
// not been moved by its own code when it is first shown.
#include <QObject>

class QWidget;

namespace mh {

class DialogPlacement : public QObject {
  Q_OBJECT
 public:
  // Installs the placement on the running application (once; further calls
  // do nothing).
  static void install();
  // Centres a top-level dialog over owner's window (DialogOwner() when
  // owner is null), kept inside the owner's screen.
  static void centreOnOwner(QWidget* dialog, QWidget* owner = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};

}  // namespace mh
