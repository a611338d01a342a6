#pragma once
// Borderless windows are moved by dragging their background or a picture on
// them. The window system moves the window itself where it can (Wayland
// allows no other way); elsewhere the window follows the pointer while the
// left button is held.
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
