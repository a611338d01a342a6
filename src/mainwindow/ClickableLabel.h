#pragma once
// A label that acts as a link or a transparent hot area: it reports presses,
// clicks and mouse moves, and shows the pointing hand while no button is held.
// A hot area (a transparent label over a picture) also lights up while the
// pointer is over it, so the user sees where it is.
#include <QLabel>

namespace mh {

class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickableLabel(QWidget* parent = nullptr);

  // Lights the label up while the pointer is over it.
  void setHoverHighlight(bool on) { hoverHighlight_ = on; }
  // True while the pointer is over a highlighted label.
  bool isLit() const { return lit_; }

 signals:
  void pressed();
  void clicked();
  void hovered();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressedInside_ = false;
  bool hoverHighlight_ = false;
  bool lit_ = false;
};

}  // namespace mh
