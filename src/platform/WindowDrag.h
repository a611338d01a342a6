#pragma once
// Borderless windows are moved by dragging their background or a picture on
// them: the window follows the pointer from a left press to the release, and
// only while the left button is held. Under Wayland, which lets no program
// move its own window, the compositor is asked to move it instead; it ends the
// move itself when the button goes up. X11 window managers are not asked:
// handed the move after a quick click whose release they never saw, they keep
// moving the window with the pointer until the next click.
#include <QObject>
#include <QPoint>

class QWidget;

namespace mh {

class WindowDrag : public QObject {
 public:
  // Makes a left-button drag on handle move window (handle's own top-level
  // window when none is given). The helper lives as long as handle.
  static WindowDrag* install(QWidget* handle, QWidget* window = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowDrag(QWidget* handle, QWidget* window);

  QWidget* window_;
  bool dragging_ = false;
  QPoint offset_;  // pointer position relative to the window's top-left corner
};

}  // namespace mh
