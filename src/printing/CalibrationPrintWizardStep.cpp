#include "CalibrationPrintWizardStep.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CalibrationDistanceEdit.h"
#include "CalibrationStepFrame.h"
#include "platform/Dialogs.h"

namespace mh::printing {

CalibrationPrintWizardStep::CalibrationPrintWizardStep(CalibrationController& controller, CalibrationStepSwitch& steps,
                                                       const SheetSinkFactory& sinks, QWidget* parent)
    : QDialog(parent), controller_(controller), steps_(steps), sinks_(sinks) {
  auto* grid = new QGridLayout(FrameCalibrationStep(this, QStringLiteral("打印位置校准向导 之 1/2")));
  auto* pattern = new QLabel(this);
  const QImage picture = CalibrationController::testPatternPicture();
  pattern->setPixmap(QPixmap::fromImage(picture));
  grid->addWidget(pattern, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("中心点距离左边*距上边尺寸"), this), 1, 0, 1, 3);
  // The distances count tenths of a millimetre: 203 is 20.3 mm.
  grid->addWidget(new QLabel(QStringLiteral("实物(半长半高):%1*%2，单位0.1毫米(据实录入)")
                                 .arg(CalibrationController::presetLeft(), CalibrationController::presetTop()),
                             this),
                  2, 0);
  nominalLeftEdit = new CalibrationDistanceEdit(controller.nominalLeft, this);
  nominalTopEdit = new CalibrationDistanceEdit(controller.nominalTop, this);
  grid->addWidget(nominalLeftEdit, 2, 1);
  grid->addWidget(nominalTopEdit, 2, 2);
  grid->addWidget(new QLabel(QStringLiteral("像素：%1*%2 pix").arg(picture.width()).arg(picture.height()), this), 3, 0);
  grid->addWidget(new QLabel(QStringLiteral("选择打印机"), this), 4, 0);
  printerCombo = new QComboBox(this);
  printerCombo->addItems(controller.printers());
  printerCombo->setCurrentIndex(controller.step1Printer());
  grid->addWidget(printerCombo, 4, 1, 1, 2);
  auto* note = new QLabel(QStringLiteral("注：打印后点下一步,如打印出来的矩形的边与纸张的边不平行，请将打印机纸盒里面的纸张放正后重新打印一张。"), this);
  note->setStyleSheet(QStringLiteral("color: red;"));
  note->setWordWrap(true);
  grid->addWidget(note, 5, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  auto* why = new QPushButton(QStringLiteral("为何要校准？"), this);
  printButton = new QPushButton(QStringLiteral("打印"), this);
  nextButton = new QPushButton(QStringLiteral("下一步"), this);
  nextButton->setEnabled(controller.nextEnabled());
  cancelButton = new QPushButton(QStringLiteral("放弃"), this);
  for (QPushButton* b : {why, printButton, nextButton, cancelButton}) buttons->addWidget(b);
  grid->addLayout(buttons, 6, 0, 1, 3);

  connect(printerCombo, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.chooseStep1Printer(i); });
  connect(nominalLeftEdit, &QLineEdit::textChanged, this, [this](const QString& t) { controller_.nominalLeft = t; });
  connect(nominalTopEdit, &QLineEdit::textChanged, this, [this](const QString& t) { controller_.nominalTop = t; });
  // Enter only moves the focus: a test sheet or giving up takes a button.
  nominalLeftEdit->setEnterTarget(cancelButton);
  nominalTopEdit->setEnterTarget(printButton);
  connect(why, &QPushButton::clicked, this, []() {
    dialogs().info(QStringLiteral("由于各打印机打印头初始位置、进纸板位置等存在差异，导致票据打印位置存在偏差，\r\n"
                                  "因此，软件对此进行校准调整。\r\n\r\n这对于不同的打印机只需要调一次即可！"));
  });
  connect(printButton, &QPushButton::clicked, this, &CalibrationPrintWizardStep::printClicked);
  connect(nextButton, &QPushButton::clicked, this, &CalibrationPrintWizardStep::nextClicked);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CalibrationPrintWizardStep::printClicked() {
  controller_.testPrint(sinks_);
  nextButton->setEnabled(controller_.nextEnabled());
}

void CalibrationPrintWizardStep::nextClicked() {
  int focus = 0;
  if (!controller_.next(&focus)) {
    (focus == 1 ? nominalLeftEdit : nominalTopEdit)->setFocus();
    return;
  }
  hide();
  steps_.showMeasureStep();
}

}  // namespace mh::printing
