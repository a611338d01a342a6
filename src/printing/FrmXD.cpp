/*
 * Shows the two-step print-position calibration wizard, with both dialogs reading and writing one
 * shared CalibrationController. Step 1 shows the test pattern, takes the nominal distances and the
 * printer, and test-prints through the sink factory; its next button follows the controller's
 * nextEnabled(). Step 2 takes the measured distances and the printer, and finishes through the
 * controller's finish(). Every edit is written straight into a controller field, so values survive
 * moving back and forth. Moving between steps hides the current dialog and calls the showStep2,
 * showStep1 or finished callback, each only when it is set.
 */
#include "FrmXD.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "KeyFilterValidator.h"
#include "platform/Dialogs.h"

namespace mh::printing {

namespace {
// The validator applies CalibrationController::AcceptsDistanceKey to typed and pasted text alike.
// It is parented to the box, so it is deleted with the box.
QLineEdit* distanceBox(const QString& text, QWidget* parent) {
  auto* box = new QLineEdit(text, parent);
  box->setValidator(new KeyFilterValidator(&CalibrationController::AcceptsDistanceKey, box));
  box->setFont(QFont(QStringLiteral("宋体"), 10));
  return box;
}
}  // namespace

FrmXD1::FrmXD1(CalibrationController& controller, PrintRoutine::SinkFactory makeSink, QWidget* parent)
    : QDialog(parent), controller_(controller), makeSink_(std::move(makeSink)) {
  setWindowTitle(QStringLiteral("打印位置校准向导 之 1/2"));
  auto* grid = new QGridLayout(this);
  auto* pattern = new QLabel(this);
  // The same picture gives the pixmap shown here and the pixel size in the label below.
  const QImage picture = CalibrationController::TestPatternPicture();
  pattern->setPixmap(QPixmap::fromImage(picture));
  grid->addWidget(pattern, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("中心点距离左边*距上边尺寸"), this), 1, 0, 1, 3);
  // The distances count tenths of a millimetre: 203 is 20.3 mm.
  grid->addWidget(new QLabel(QStringLiteral("实物(半长半高):%1*%2，单位0.1毫米(据实录入)")
                                 .arg(CalibrationController::PresetLeft(), CalibrationController::PresetTop()),
                             this),
                  2, 0);
  // The boxes are seeded from the controller before the textChanged connections exist, so seeding
  // writes nothing back.
  Text1 = distanceBox(controller.nominalLeft, this);
  Text2 = distanceBox(controller.nominalTop, this);
  grid->addWidget(Text1, 2, 1);
  grid->addWidget(Text2, 2, 2);
  grid->addWidget(new QLabel(QStringLiteral("像素：%1*%2 pix").arg(picture.width()).arg(picture.height()), this), 3, 0);
  grid->addWidget(new QLabel(QStringLiteral("选择打印机"), this), 4, 0);
  cboPrts = new QComboBox(this);
  cboPrts->addItems(controller.printers());
  cboPrts->setCurrentIndex(controller.step1Printer());
  grid->addWidget(cboPrts, 4, 1, 1, 2);
  auto* note = new QLabel(QStringLiteral("注：打印后点下一步,如打印出来的矩形的边与纸张的边不平行，请将打印机纸盒里面的纸张放正后重新打印一张。"), this);
  note->setStyleSheet(QStringLiteral("color: red;"));
  note->setWordWrap(true);
  grid->addWidget(note, 5, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  auto* why = new QPushButton(QStringLiteral("为何要校准？"), this);
  Command1 = new QPushButton(QStringLiteral("打印"), this);
  Command2 = new QPushButton(QStringLiteral("下一步"), this);
  // Enabled only as far as the controller allows; this is checked again after each test print.
  Command2->setEnabled(controller.nextEnabled());
  Command3 = new QPushButton(QStringLiteral("放弃"), this);
  for (QPushButton* b : {why, Command1, Command2, Command3}) buttons->addWidget(b);
  grid->addLayout(buttons, 6, 0, 1, 3);

  connect(cboPrts, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.chooseStep1Printer(i); });
  connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) { controller_.nominalLeft = t; });
  connect(Text2, &QLineEdit::textChanged, this, [this](const QString& t) { controller_.nominalTop = t; });
  // Enter in the left box only moves the focus to 放弃, and Enter in the top box only moves it to
  // 打印.
  connect(Text1, &QLineEdit::returnPressed, Command3, qOverload<>(&QWidget::setFocus));
  connect(Text2, &QLineEdit::returnPressed, Command1, qOverload<>(&QWidget::setFocus));
  connect(why, &QPushButton::clicked, this, []() {
    dialogs().info(QStringLiteral("由于各打印机打印头初始位置、进纸板位置等存在差异，导致票据打印位置存在偏差，\r\n"
                                  "因此，软件对此进行校准调整。\r\n\r\n这对于不同的打印机只需要调一次即可！"));
  });
  connect(Command1, &QPushButton::clicked, this, &FrmXD1::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &FrmXD1::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmXD1::Command1_Click() {
  // The factory lets the controller make the output target that the test sheet goes to.
  controller_.testPrint(makeSink_);
  Command2->setEnabled(controller_.nextEnabled());
}

void FrmXD1::Command2_Click() {
  int focus = 0;
  if (!controller_.next(&focus)) {
    (focus == 1 ? Text1 : Text2)->setFocus();
    return;
  }
  // The dialog is hidden, not closed, so 上一步 in step 2 can show it again.
  hide();
  if (showStep2) showStep2();
}

FrmXD2::FrmXD2(CalibrationController& controller, QWidget* parent) : QDialog(parent), controller_(controller) {
  setWindowTitle(QStringLiteral("打印位置校准向导 之 2/2"));
  auto* grid = new QGridLayout(this);
  auto* tip = new QLabel(QStringLiteral("请您用一根标尺实际测量一下上一步打印出来的“田”字十字中心距离纸张左边和上边的尺寸，"
                                        "然后填写在下面的框子内（单位0.1毫米，如24.5毫米填245）："), this);
  tip->setStyleSheet(QStringLiteral("color: red;"));
  tip->setWordWrap(true);
  grid->addWidget(tip, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("距离左部(0.1mm)"), this), 1, 0);
  // In this step Text2 is the left distance and Text3 the top distance.
  Text2 = distanceBox(controller.measuredLeft, this);
  grid->addWidget(Text2, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("距离顶部(0.1mm)"), this), 2, 0);
  Text3 = distanceBox(controller.measuredTop, this);
  grid->addWidget(Text3, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("所用打印机"), this), 3, 0);
  cboPrts = new QComboBox(this);
  cboPrts->addItems(controller.printers());
  cboPrts->setCurrentIndex(controller.step2Printer());
  grid->addWidget(cboPrts, 3, 1);
  auto* buttons = new QHBoxLayout;
  Command2 = new QPushButton(QStringLiteral("上一步"), this);
  Command3 = new QPushButton(QStringLiteral("完成"), this);
  buttons->addStretch();
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  grid->addLayout(buttons, 4, 0, 1, 2);

  connect(cboPrts, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.chooseStep2Printer(i); });
  connect(Text2, &QLineEdit::textChanged, this, [this](const QString& t) { controller_.measuredLeft = t; });
  connect(Text3, &QLineEdit::textChanged, this, [this](const QString& t) { controller_.measuredTop = t; });
  // 上一步 is never the button Enter presses; 完成 only when it has the focus.
  Command2->setAutoDefault(false);
  // The filter catches Enter in both distance boxes; see eventFilter.
  Text2->installEventFilter(this);
  Text3->installEventFilter(this);
  connect(Command2, &QPushButton::clicked, this, [this]() {
    // Hiding first means only one step is visible while showStep1 runs.
    hide();
    if (showStep1) showStep1();
  });
  connect(Command3, &QPushButton::clicked, this, &FrmXD2::Command3_Click);
  Text2->setFocus();
}

bool FrmXD2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == Text2 || watched == Text3)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      (watched == Text2 ? static_cast<QWidget*>(Text3) : Command3)->setFocus();
      return true;
    }
  }
  // Every other key and event goes to the normal dialog handling.
  return QDialog::eventFilter(watched, event);
}

void FrmXD2::Command3_Click() {
  int focus = 0;
  if (!controller_.finish(&focus)) {
    // Unlike step 1, a focus of 0 here leaves the focus where it is; 1 is the left box and any
    // other value the top box.
    if (focus != 0) (focus == 1 ? Text2 : Text3)->setFocus();
    return;
  }
  // The dialog itself stays open; closing the wizard is left to the callback.
  if (finished) finished();
}

}  // namespace mh::printing
