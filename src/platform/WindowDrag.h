#pragma once
// Borderless windows are moved by dragging their background or a picture on
// them: the window follows the pointer from a left press to the release, and
// only while the left button is held. A handle may take any button instead
// (the main window's title pictures): the drag then follows the button that
// started it and ends when that one is released. Under Wayland, which lets no program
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
  // Which buttons start a drag.
  enum class Buttons { Left, Any };
  // Makes a drag on handle move window (handle's own top-level window when
  // none is given). The helper lives as long as handle.
  static WindowDrag* install(QWidget* handle, QWidget* window = nullptr, Buttons buttons = Buttons::Left);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowDrag(QWidget* handle, QWidget* window, Buttons buttons);

  QWidget* window_;
  Buttons buttons_;
  bool dragging_ = false;
  Qt::MouseButton button_ = Qt::NoButton;  // the button that started the drag
  QPoint offset_;  // pointer position relative to the window's top-left corner
};

}  // namespace mh
