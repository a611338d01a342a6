/*
 * Runs the first step of the bill-type wizard as a frameless modal dialog whose code and name
 * boxes feed a CategoryController. Each button copies the box text it needs into the controller's
 * fields, then calls next, skip or remove. For next, the outcome decides which box takes focus and
 * whether the bill-type step opens. That second step runs nested over this dialog through
 * services_.runModal, and when it reports endsWizard this dialog rejects as well, so leaving step
 * 2 that way closes both steps.
 */
#include "FrmPJdl.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "CategoryExamplePicture.h"
#include "FrmPJ.h"
#include "WizardLook.h"
#include "common/Gradients.h"
#include "platform/WindowDrag.h"

namespace mh::billtypes {

// services_ is kept as a reference for opening step 2, so the services object must outlive this
// dialog; controller_ is built from the same services.
FrmPJdl::FrmPJdl(const WizardServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), services_(services), controller_(services) {
  setObjectName(QStringLiteral("FrmPJdl"));
  setWindowTitle(QStringLiteral("票据类别设定"));
  setModal(true);
  QWidget* title = MakeWizardTitle(this, QStringLiteral("墨衡票据(大类与品种)设置向导 之 1/2"), &lblBT, &lblClose);
  PicL = MakeWizardSidePicture(this);
  auto* PicKK = new QWidget(this);
  WindowDrag::install(PicKK, this);

  auto* Label3 = new QLabel(
      QStringLiteral("这里设置的是票据的大类，如左图红框中的01、04、08等，点击“下一步”完成增加/修改后，"
                     "您须在第二步进行票据的品种设置。"),
      PicKK);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setWordWrap(true);
  Label3->setStyleSheet(QStringLiteral("color: darkblue;"));
  auto* Label5 = new QLabel(QStringLiteral("代码为任意两位字符，名称10个字以内："), PicKK);
  Label5->setStyleSheet(QStringLiteral("color: darkblue;"));
  Text1 = new QLineEdit(PicKK);
  // The limits match Label5's text: two characters for the code and ten for the name; QLineEdit
  // cuts longer typed or pasted text to these lengths.
  Text1->setMaxLength(2);
  Text2 = new QLineEdit(PicKK);
  Text2->setMaxLength(10);
  PicDel = MakePictureButton(PicKK, QStringLiteral("AN/pjgl-del.jpg"), QStringLiteral("删除票据类别，请慎重！"));

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("大类代码："), PicKK), 0, 0, Qt::AlignRight);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(PicDel, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("类别名称："), PicKK), 1, 0, Qt::AlignRight);
  grid->addWidget(Text2, 1, 1);
  // Column 3 is empty and takes all spare width, so the labels, boxes and delete button keep their
  // natural sizes on the left.
  grid->setColumnStretch(3, 1);

  Command1 = new QPushButton(QStringLiteral("下一步(&N)"), PicKK);
  Command2 = new QPushButton(QStringLiteral("跳过本步(&S)"), PicKK);
  Command3 = new QPushButton(QStringLiteral("取消(&C)"), PicKK);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  // The example picture on the left of the help text that points to it.
  auto* PicRecov = new CategoryExamplePicture(PicKK);
  auto* Label4 = new QLabel(QStringLiteral("示意图"), PicKK);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setAlignment(Qt::AlignHCenter);
  auto* example = new QVBoxLayout;
  example->addWidget(PicRecov);
  example->addWidget(Label4);
  auto* fields = new QVBoxLayout;
  fields->addWidget(Label3);
  fields->addSpacing(12);
  fields->addWidget(Label5);
  fields->addLayout(grid);
  fields->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(example);
  top->addSpacing(12);
  top->addLayout(fields, 1);
  auto* panel = new QVBoxLayout(PicKK);
  panel->setContentsMargins(16, 16, 16, 12);
  panel->addLayout(top);
  panel->addStretch();
  panel->addLayout(buttons);
  LayOutWizard(this, title, PicL, PicKK);

  // Only the code box is filtered, so only Enter there is redirected.
  Text1->installEventFilter(this);
  connect(Command1, &QPushButton::clicked, this, &FrmPJdl::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &FrmPJdl::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &FrmPJdl::Command3_Click);
  connect(PicDel, &QToolButton::clicked, this, &FrmPJdl::PicDel_Click);
  // The close label goes to the same slot as Cancel, so both reject the dialog.
  connect(lblClose, &QLabel::linkActivated, this, &FrmPJdl::Command3_Click);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  Text1->setFocus();
}

// The controller reads its own fields, not the widgets, so both boxes are copied before next();
// the outcome then moves focus to the box it names and opens step 2 only when it asks to.
void FrmPJdl::Command1_Click() {
  controller_.code = Text1->text();
  controller_.name = Text2->text();
  const CategoryController::Outcome outcome = controller_.next();
  if (outcome.focus == CategoryController::Field::Code) Text1->setFocus();
  if (outcome.focus == CategoryController::Field::Name) Text2->setFocus();
  if (outcome.openBillTypeDialog) showBillTypeDialog(outcome.handOver);
}

// Skipping copies no box and still opens step 2, with whatever handOver the skip outcome carries.
void FrmPJdl::Command2_Click() { showBillTypeDialog(controller_.skip().handOver); }

void FrmPJdl::Command3_Click() { reject(); }

// Only the code is handed over; the name box is not read for a removal.
void FrmPJdl::PicDel_Click() {
  controller_.code = Text1->text();
  controller_.remove();
}

// Step 2 lives only inside the block, so endsWizard is read while it exists and it is destroyed
// before this dialog rejects.
void FrmPJdl::showBillTypeDialog(const QString& handOver) {
  bool endWizard = false;
  {
    FrmPJ step2(services_, handOver, this);
    services_.runModal(step2);
    endWizard = step2.endsWizard();
  }
  if (endWizard) reject();
}

bool FrmPJdl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Both the main Return key and the keypad Enter move focus to the name box; returning true
    // swallows the key so the dialog never sees it.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Text2->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The whole background is repainted with the shared gradient rows on every paint.
void FrmPJdl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintGradientRows(painter, size());
}

// The dialog lives on the stack with services.owner as parent, and runModal returns only when the
// wizard is done with it.
void ShowCategoryDialog(const WizardServices& services) {
  FrmPJdl dialog(services, services.owner);
  services.runModal(dialog);
}

}  // namespace mh::billtypes
