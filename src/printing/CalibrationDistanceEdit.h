#pragma once
// The distance boxes of both calibration steps: tenths of a millimetre, only
// the keys a distance can hold.
#include <QString>

class QLineEdit;
class QWidget;

namespace mh::printing {

QLineEdit* NewCalibrationDistanceEdit(const QString& text, QWidget* parent);

}  // namespace mh::printing
