// The distance boxes of both calibration steps: tenths of a millimetre, only the keys a distance can hold.
#include "CalibrationDistanceEdit.h"

#include <QKeyEvent>

#include "CalibrationController.h"
#include "KeyFilterValidator.h"

namespace mh::printing {

CalibrationDistanceEdit::CalibrationDistanceEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  setValidator(new KeyFilterValidator(&CalibrationController::acceptsDistanceKey, this));
  setFont(QFont(QStringLiteral("宋体"), 10));
}

void CalibrationDistanceEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (enterTarget_) enterTarget_->setFocus();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace mh::printing
