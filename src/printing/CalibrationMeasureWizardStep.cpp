#include "CalibrationMeasureWizardStep.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CalibrationDistanceEdit.h"
#include "CalibrationStepFrame.h"

namespace mh::printing {

CalibrationMeasureWizardStep::CalibrationMeasureWizardStep(CalibrationController& controller, CalibrationStepSwitch& steps,
                                                           QWidget* parent)
    : QDialog(parent), controller_(controller), steps_(steps) {
  auto* grid = new QGridLayout(FrameCalibrationStep(this, QStringLiteral("打印位置校准向导 之 2/2")));
  auto* tip = new QLabel(QStringLiteral("请您用一根标尺实际测量一下上一步打印出来的“田”字十字中心距离纸张左边和上边的尺寸，"
                                        "然后填写在下面的框子内（单位0.1毫米，如24.5毫米填245）："), this);
  tip->setStyleSheet(QStringLiteral("color: red;"));
  tip->setWordWrap(true);
  grid->addWidget(tip, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("距离左部(0.1mm)"), this), 1, 0);
  measuredLeftEdit = new CalibrationDistanceEdit(controller.measuredLeft, this);
  grid->addWidget(measuredLeftEdit, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("距离顶部(0.1mm)"), this), 2, 0);
  measuredTopEdit = new CalibrationDistanceEdit(controller.measuredTop, this);
  grid->addWidget(measuredTopEdit, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("所用打印机"), this), 3, 0);
  printerCombo = new QComboBox(this);
  printerCombo->addItems(controller.printers());
  printerCombo->setCurrentIndex(controller.step2Printer());
  grid->addWidget(printerCombo, 3, 1);
  auto* buttons = new QHBoxLayout;
  backButton = new QPushButton(QStringLiteral("上一步"), this);
  finishButton = new QPushButton(QStringLiteral("完成"), this);
  buttons->addStretch();
  buttons->addWidget(backButton);
  buttons->addWidget(finishButton);
  grid->addLayout(buttons, 4, 0, 1, 2);

  connect(printerCombo, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.chooseStep2Printer(i); });
  connect(measuredLeftEdit, &QLineEdit::textChanged, this, [this](const QString& t) { controller_.measuredLeft = t; });
  connect(measuredTopEdit, &QLineEdit::textChanged, this, [this](const QString& t) { controller_.measuredTop = t; });
  // 上一步 is never the button Enter presses; 完成 only when it has the focus.
  backButton->setAutoDefault(false);
  // Enter in a distance box moves on to the next box: only 完成 finishes.
  measuredLeftEdit->setEnterTarget(measuredTopEdit);
  measuredTopEdit->setEnterTarget(finishButton);
  connect(backButton, &QPushButton::clicked, this, [this]() {
    hide();
    steps_.showTestPrintStep();
  });
  connect(finishButton, &QPushButton::clicked, this, &CalibrationMeasureWizardStep::finishClicked);
}

void CalibrationMeasureWizardStep::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  measuredLeftEdit->setFocus();
}

void CalibrationMeasureWizardStep::finishClicked() {
  int focus = 0;
  if (!controller_.finish(&focus)) {
    if (focus != 0) (focus == 1 ? measuredLeftEdit : measuredTopEdit)->setFocus();
    return;
  }
  steps_.finishWizard();
}

}  // namespace mh::printing
