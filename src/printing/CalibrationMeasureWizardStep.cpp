// Step 2 of the calibration wizard, a thin view over CalibrationController: takes the distances measured on the
// printed pattern and stores the printer's offsets.
#include "CalibrationMeasureWizardStep.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CalibrationDistanceEdit.h"
#include "CalibrationStepFrame.h"
#include "platform/DialogPlacement.h"

namespace mh::printing {

CalibrationMeasureWizardStep::CalibrationMeasureWizardStep(CalibrationController& controller, CalibrationStepSwitch& steps,
                                                           QWidget* parent)
    : QDialog(parent), controller_(controller), steps_(steps) {
  DialogPlacement::openCentredOnScreen(this);
  QWidget* panel = FrameCalibrationStep(this, QStringLiteral("打印位置校准向导 之 2/2"));
  auto* tip = new QLabel(QStringLiteral("请您用一根标尺实际测量一下上一步打印出来的“田”字十字中心距离纸张左边和上边的尺寸，"
                                        "然后填写在下面的框子内："), panel);
  tip->setStyleSheet(QStringLiteral("color: red;"));
  tip->setWordWrap(true);
  tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceInTwips(tip, 600, 720, 3720, 900);
  // The distances are typed in tenths of a millimetre, as the boxes count:
  // said under them, where the tip's lines leave room.
  auto* unit = LabelAtTwips(panel, QStringLiteral("（单位0.1毫米，如24.5毫米填245）"), 600, 2640);
  unit->setStyleSheet(QStringLiteral("color: red;"));
  unit->adjustSize();
  QFont song(QStringLiteral("宋体"));
  song.setPointSizeF(10.5);
  // Each caption stands in two lines in the narrow room left of its box.
  auto caption = [&](const QString& text, int top) {
    auto* label = new QLabel(text, panel);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceInTwips(label, 1320, top, 2160 - 1320, 480);
  };
  caption(QStringLiteral("距离左部(0.1mm)"), 1560);
  measuredLeftEdit = new CalibrationDistanceEdit(controller.measuredLeft, panel);
  PlaceInTwips(measuredLeftEdit, 2160, 1560, 2055, 375);
  caption(QStringLiteral("距离顶部(0.1mm)"), 2040);
  measuredTopEdit = new CalibrationDistanceEdit(controller.measuredTop, panel);
  PlaceInTwips(measuredTopEdit, 2160, 2040, 2055, 375);
  for (QLineEdit* box : {measuredLeftEdit, measuredTopEdit}) box->setFont(song);
  LabelAtTwips(panel, QStringLiteral("所用打印机"), 3240, 3120);
  printerCombo = new QComboBox(panel);
  printerCombo->addItems(controller.printers());
  printerCombo->setCurrentIndex(controller.step2Printer());
  PlaceInTwips(printerCombo, 3240, 3360, 2520, 300);
  backButton = new QPushButton(QStringLiteral("上一步"), this);
  finishButton = new QPushButton(QStringLiteral("完成"), this);
  PlaceInTwips(backButton, 5760, 5040, 1215, 495);
  PlaceInTwips(finishButton, 7080, 5040, 1215, 495);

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
