// Step 1 of the calibration wizard, a thin view over CalibrationController: prints the test pattern on the chosen
// printer and takes the pattern's nominal distances.
#include "CalibrationPrintWizardStep.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CalibrationDistanceEdit.h"
#include "CalibrationStepFrame.h"
#include "common/Units.h"
#include "platform/Dialogs.h"
#include "platform/DialogPlacement.h"

namespace mh::printing {

CalibrationPrintWizardStep::CalibrationPrintWizardStep(CalibrationController& controller, CalibrationStepSwitch& steps,
                                                       const SheetSinkFactory& sinks, QWidget* parent)
    : QDialog(parent), controller_(controller), steps_(steps), sinks_(sinks) {
  // The framing below clears the moved flag that new window flags set, so this centring still
  // applies when the step opens.
  DialogPlacement::openCentredOnScreen(this);
  QWidget* panel = FrameCalibrationStep(this, QStringLiteral("打印位置校准向导 之 1/2"));
  auto* pattern = new QLabel(panel);
  const QImage picture = CalibrationController::windowTestPattern();
  pattern->setPixmap(QPixmap::fromImage(picture));
  // At the form's place, as large as the picture is.
  PlaceInTwips(pattern, 960, 720, 2325, 885);
  // The label is placed by twips first for its position, then sized to the picture's pixels.
  pattern->resize(picture.size());
  // The distances count tenths of a millimetre: 203 is 20.3 mm.
  LabelAtTwips(panel, QStringLiteral("中心点距离左边*距上边尺寸(0.1毫米)"), 1020, 1920);
  // The caption shows the same preset half width and half height that the boxes start with.
  LabelAtTwips(panel,
               QStringLiteral("实物(半长半高):%1*%2(据实录入)")
                   .arg(CalibrationController::presetLeft(), CalibrationController::presetTop()),
               300, 2160);
  // The boxes start from the controller's strings, so typed values survive going back and forth
  // until the step is unloaded, which restores the presets.
  nominalLeftEdit = new CalibrationDistanceEdit(controller.nominalLeft, panel);
  nominalTopEdit = new CalibrationDistanceEdit(controller.nominalTop, panel);
  PlaceInTwips(nominalLeftEdit, 3480, 2160, 1215, 270);
  PlaceInTwips(nominalTopEdit, 4680, 2160, 1215, 270);
  LabelAtTwips(panel, QStringLiteral("像素：155*59 pix"), 1020, 2400);
  LabelAtTwips(panel, QStringLiteral("选择打印机"), 3480, 1080);
  printerCombo = new QComboBox(panel);
  printerCombo->addItems(controller.printers());
  // This is set before the signals are connected, so preselecting does not call
  // chooseStep1Printer.
  printerCombo->setCurrentIndex(controller.step1Printer());
  PlaceInTwips(printerCombo, 3480, 1320, 2520, 300);
  auto* note = new QLabel(QStringLiteral("注：打印后点下一步,如打印出来的矩形的边与纸张的边不平行，请将打印机纸盒里面的纸张放正后重新打印一张。"), panel);
  note->setStyleSheet(QStringLiteral("color: red;"));
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceInTwips(note, 720, 3360, 5250, 540);
  // The grey line above the buttons.
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("buttonLine"));
  line->setStyleSheet(QStringLiteral("#buttonLine { background: rgb(128, 128, 128); }"));
  // A one-pixel strip from 120 to 8520 twips, placed on the step rather than on the panel.
  line->setGeometry(twipsToPixelsX(120), twipsToPixelsY(4800), twipsToPixelsX(8520 - 120), 1);
  auto* why = new QPushButton(QStringLiteral("为何要校准？"), this);
  printButton = new QPushButton(QStringLiteral("打印"), this);
  nextButton = new QPushButton(QStringLiteral("下一步"), this);
  // The controller's flag carries over, so the button stays disabled until a test print has run in
  // this loading.
  nextButton->setEnabled(controller.nextEnabled());
  cancelButton = new QPushButton(QStringLiteral("放弃"), this);
  PlaceInTwips(why, 2400, 5040, 1695, 495);
  PlaceInTwips(printButton, 4080, 5040, 1695, 495);
  PlaceInTwips(nextButton, 5880, 5040, 1215, 495);
  PlaceInTwips(cancelButton, 7080, 5040, 1215, 495);

  connect(printerCombo, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.chooseStep1Printer(i); });
  // Each change, typed or set, is written straight into the controller, which next() later checks.
  connect(nominalLeftEdit, &QLineEdit::textChanged, this, [this](const QString& t) { controller_.nominalLeft = t; });
  connect(nominalTopEdit, &QLineEdit::textChanged, this, [this](const QString& t) { controller_.nominalTop = t; });
  // Enter only moves the focus: a test sheet or giving up takes a button.
  nominalLeftEdit->setEnterTarget(cancelButton);
  nominalTopEdit->setEnterTarget(printButton);
  connect(why, &QPushButton::clicked, this, []() {
    // Only informs the user; no setting changes.
    dialogs().info(QStringLiteral("由于各打印机打印头初始位置、进纸板位置等存在差异，导致票据打印位置存在偏差，\r\n"
                                  "因此，软件对此进行校准调整。\r\n\r\n这对于不同的打印机只需要调一次即可！"));
  });
  connect(printButton, &QPushButton::clicked, this, &CalibrationPrintWizardStep::printClicked);
  connect(nextButton, &QPushButton::clicked, this, &CalibrationPrintWizardStep::nextClicked);
  // Cancelling rejects the dialog, as the title strip's close label does.
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CalibrationPrintWizardStep::printClicked() {
  controller_.testPrint(sinks_);
  // testPrint sets the flag whether or not printing succeeded, so the button is read again after
  // every print.
  nextButton->setEnabled(controller_.nextEnabled());
}

void CalibrationPrintWizardStep::nextClicked() {
  int focus = 0;
  // On failure the controller has already warned, and focus names the box to correct.
  if (!controller_.next(&focus)) {
    (focus == 1 ? nominalLeftEdit : nominalTopEdit)->setFocus();
    return;
  }
  // Step 1 hides before the wizard brings up step 2, which opens modeless.
  hide();
  steps_.showMeasureStep();
}

}  // namespace mh::printing
