#include "CalibrationDistanceEdit.h"

#include <QLineEdit>

#include "CalibrationController.h"
#include "KeyFilterValidator.h"

namespace mh::printing {

QLineEdit* NewCalibrationDistanceEdit(const QString& text, QWidget* parent) {
  auto* box = new QLineEdit(text, parent);
  box->setValidator(new KeyFilterValidator(&CalibrationController::AcceptsDistanceKey, box));
  box->setFont(QFont(QStringLiteral("宋体"), 10));
  return box;
}

}  // namespace mh::printing
