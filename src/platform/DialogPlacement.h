#pragma once
// Where the programs' dialogs open: centred over the window they belong to,
// or, for the dialogs drawn that way, centred on the screen.
//
// Qt places a dialog itself only when it has a parent, and then leaves room
// for a title bar even on borderless dialogs, so they stood 40 pixels low;
// parentless ones went to the middle of the screen, wherever the main window
// was. And under X11 Qt may not hear where the window manager mapped a
// window, so it centred dialogs, and opened drop-down lists, relative to a
// wrong place: a borderless window could know its place as a widget while
// its native window, which drop-down lists are put under, still stood at the
// screen's corner. Installed once on the application, this places every
// dialog that has not been moved by its own code when it is first shown, and
// checks the place of every borderless top-level window once it is on the
// screen and again before a press, or a key on a drop-down list, reaches it.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>

class QWidget;
class QWindow;

namespace mh {

// The window a dialog belongs to: the given widget's window, else the modal
// dialog in front (a box raised from the login dialog), else the active or
// the frontmost visible window; nullptr when no window is shown.
QWidget* DialogOwner(QWidget* parent = nullptr);

class DialogPlacement : public QObject {
  Q_OBJECT
 public:
  // Installs the placement on the running application (once; further calls
  // do nothing).
  static void install();
  // Centres a top-level dialog over owner's window (DialogOwner() when
  // owner is null), kept inside the owner's screen.
  static void centreOnOwner(QWidget* dialog, QWidget* owner = nullptr);
  // Puts a top-level window's top-left corner where a window of size would
  // stand centred over owner's window (as centreOnOwner places it), and
  // keeps it there when shown: a window that opens at another's place.
  static void placeAsCentredOnOwner(QWidget* window, QSize size, QWidget* owner = nullptr);
  // Marks a top-level window to open centred on its screen rather than over
  // its owner; the placement does so when it is shown (a dialog), or at once.
  static void openCentredOnScreen(QWidget* window);
  // Centres a top-level window on the available area of its owner's screen
  // (its own screen when it has no owner).
  static void centreOnScreen(QWidget* window);
  // Makes Qt's idea of where a shown borderless top-level window stands
  // match the window system's (X11); nothing elsewhere.
  static void syncPosition(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
  // Places a dialog being shown as it was marked to open.
  static void placeOnShow(QWidget* dialog);
  // Places a window placed here again once it is on the screen, when the
  // frame the window manager gave it is not the one it was placed with and
  // it has not been moved since.
  static void placeAgainWithItsFrame(QWidget* window);
  // Windows whose first showing was checked already.
  QSet<QWindow*> synced_;
  // The dialog being shown right now (between its show and the screen).
  QPointer<QWidget> showing_;
  // The last press whose window was checked (compared, never used).
  const QEvent* lastChecked_ = nullptr;
};

}  // namespace mh
