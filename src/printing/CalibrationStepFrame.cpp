// The frame both calibration steps share: a borderless window of 8715 x 5895 twips with the wizard's title
// strip, the skin's guide picture at the left and the white panel the step fills.
#include "CalibrationStepFrame.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>

#include "common/Units.h"
#include "common/WizardTitleStrip.h"

namespace mh::printing {

void PlaceInTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

QLabel* LabelAtTwips(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->move(twipsToPixelsX(left), twipsToPixelsY(top));
  label->adjustSize();
  return label;
}

QWidget* FrameCalibrationStep(QDialog* step, const QString& title) {
  step->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // New flags count as a move to the corner: the step is still to be
  // centred where it opens.
  step->setAttribute(Qt::WA_Moved, false);
  step->setWindowTitle(title);
  if (QWidget* owner = step->parentWidget()) step->setWindowIcon(owner->window()->windowIcon());
  QLabel* titleLabel = nullptr;
  QLabel* closeLabel = nullptr;
  QWidget* strip = MakeWizardTitleStrip(step, title, &titleLabel, &closeLabel);
  // The title stands 360 twips in, the close label over the strip's right end.
  strip->layout()->setContentsMargins(twipsToPixelsX(360), 0, twipsToPixelsX(8715 - 8280 - 375), 0);
  PlaceInTwips(strip, 0, 0, 8715, 420);
  QObject::connect(closeLabel, &QLabel::linkActivated, step, &QDialog::reject);
  QLabel* side = MakeWizardSidePicture(step, twipsToPixelsX(2175));
  PlaceInTwips(side, 120, 600, 2175, 3975);
  auto* panel = new QWidget(step);
  panel->setObjectName(QStringLiteral("stepPanel"));
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  PlaceInTwips(panel, 2400, 600, 6135, 3975);
  step->setFixedSize(twipsToPixelsX(8715), twipsToPixelsY(5895));
  return panel;
}

}  // namespace mh::printing
