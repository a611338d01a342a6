#include "CalibrationStepFrame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/WizardTitleStrip.h"

namespace mh::printing {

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
  strip->setFixedHeight(28);
  QObject::connect(closeLabel, &QLabel::linkActivated, step, &QDialog::reject);
  QLabel* side = MakeWizardSidePicture(step);
  auto* body = new QWidget(step);
  body->setObjectName(QStringLiteral("stepBody"));

  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 12, 8, 8);
  row->addWidget(side, 0, Qt::AlignTop);
  row->addWidget(body, 1);
  auto* layout = new QVBoxLayout(step);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(strip);
  layout->addLayout(row, 1);
  step->setMinimumSize(581, 393);
  return body;
}

}  // namespace mh::printing
