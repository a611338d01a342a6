#pragma once
// A label that acts as a link or a transparent hot area: it reports presses,
// clicks and mouse moves, and shows the pointing hand while no button is held.
#include <QLabel>

namespace mh {

class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickableLabel(QWidget* parent = nullptr);

 signals:
  void pressed();
  void clicked();
  void hovered();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  bool pressedInside_ = false;
};

}  // namespace mh
