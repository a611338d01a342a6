#pragma once
// The frame both calibration steps share: a borderless window of 8715 x 5895
// twips with the wizard's title strip (its close label closes the step as
// 放弃 does), the skin's guide picture at the left and the white panel
// beside it, which the step fills. Controls stand where the form places
// them, in twips: the panel's own inside it, the buttons on the step.
#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace mh::printing {

// Frames step and returns its white panel.
QWidget* FrameCalibrationStep(QDialog* step, const QString& title);

// Places w at left, top in its parent, width x height, all in twips.
void PlaceInTwips(QWidget* w, int left, int top, int width, int height);
// A label at left, top (twips) as wide and high as its text.
QLabel* LabelAtTwips(QWidget* parent, const QString& text, int left, int top);

}  // namespace mh::printing
