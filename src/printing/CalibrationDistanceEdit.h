#pragma once
// The distance boxes of both calibration steps: tenths of a millimetre, only
// the keys a distance can hold. Enter never reaches the dialog (where it
// would press a button): it moves the focus on, or does nothing.
#include <QLineEdit>
#include <QPointer>

namespace mh::printing {

class CalibrationDistanceEdit : public QLineEdit {
 public:
  CalibrationDistanceEdit(const QString& text, QWidget* parent);

  // Where Enter puts the focus; none = Enter does nothing.
  void setEnterTarget(QWidget* next) { enterTarget_ = next; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPointer<QWidget> enterTarget_;
};

}  // namespace mh::printing
