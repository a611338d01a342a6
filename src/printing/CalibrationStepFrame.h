#pragma once
// The frame both calibration steps share: a borderless window of 581 x 393
// pixels with the wizard's title strip (its close label closes the step as
// 放弃 does) and the skin's guide picture at the left; the step's own
// controls go into the returned body.
#include <QString>

class QDialog;
class QWidget;

namespace mh::printing {

QWidget* FrameCalibrationStep(QDialog* step, const QString& title);

}  // namespace mh::printing
