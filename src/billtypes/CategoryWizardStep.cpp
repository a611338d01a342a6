// The category dialog, step 1 of the bill-type wizard: a thin view over CategoryController.
#include "CategoryWizardStep.h"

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
#include "BillTypeWizardStep.h"
#include "WizardLook.h"
#include "common/Gradients.h"
#include "platform/WindowDrag.h"
#include "platform/DialogPlacement.h"

namespace mh::billtypes {

// Builds step 1 as a frameless modal dialog; services_ is declared before controller_, so both are
// initialised from the same services in that order.
CategoryWizardStep::CategoryWizardStep(const WizardServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), services_(services), controller_(services) {
  DialogPlacement::openCentredOnScreen(this);
  setObjectName(QStringLiteral("CategoryWizardStep"));
  setWindowTitle(QStringLiteral("票据类别设定"));
  setModal(true);
  // MakeWizardTitle fills titleLabel and closeLabel through the pointers; closeLabel is connected
  // further down, so this call has to come first.
  QWidget* title = MakeWizardTitle(this, QStringLiteral("墨衡票据(大类与品种)设置向导 之 1/2"), &titleLabel, &closeLabel);
  sidePicture = MakeWizardSidePicture(this);
  auto* panel = new QWidget(this);
  // The dialog has no window frame; dragging the panel moves the whole dialog instead.
  WindowDrag::install(panel, this);

  auto* introLabel = new QLabel(
      QStringLiteral("这里设置的是票据的大类，如左图红框中的01、04、08等，点击“下一步”完成增加/修改后，"
                     "您须在第二步进行票据的品种设置。"),
      panel);
  introLabel->setObjectName(QStringLiteral("introLabel"));
  introLabel->setWordWrap(true);
  introLabel->setStyleSheet(QStringLiteral("color: darkblue;"));
  auto* rulesLabel = new QLabel(QStringLiteral("代码为任意两位字符，名称10个字以内："), panel);
  rulesLabel->setStyleSheet(QStringLiteral("color: darkblue;"));
  categoryCodeEdit = new QLineEdit(panel);
  // The length limits of both boxes mirror the controller's two-character code and ten-character
  // name.
  categoryCodeEdit->setMaxLength(2);
  categoryNameEdit = new QLineEdit(panel);
  categoryNameEdit->setMaxLength(10);
  deleteButton = MakePictureButton(panel, QStringLiteral("AN/pjgl-del.jpg"), QStringLiteral("删除票据类别，请慎重！"));

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("大类代码："), panel), 0, 0, Qt::AlignRight);
  grid->addWidget(categoryCodeEdit, 0, 1);
  grid->addWidget(deleteButton, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("类别名称："), panel), 1, 0, Qt::AlignRight);
  grid->addWidget(categoryNameEdit, 1, 1);
  grid->setColumnStretch(3, 1);

  nextButton = new QPushButton(QStringLiteral("下一步(&N)"), panel);
  skipButton = new QPushButton(QStringLiteral("跳过本步(&S)"), panel);
  cancelButton = new QPushButton(QStringLiteral("取消(&C)"), panel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(nextButton);
  buttons->addWidget(skipButton);
  buttons->addWidget(cancelButton);
  // The example picture on the left of the help text that points to it.
  auto* examplePicture = new CategoryExamplePicture(panel);
  auto* exampleCaptionLabel = new QLabel(QStringLiteral("示意图"), panel);
  exampleCaptionLabel->setObjectName(QStringLiteral("exampleCaptionLabel"));
  exampleCaptionLabel->setAlignment(Qt::AlignHCenter);
  auto* example = new QVBoxLayout;
  example->addWidget(examplePicture);
  example->addWidget(exampleCaptionLabel);
  auto* fields = new QVBoxLayout;
  fields->addWidget(introLabel);
  fields->addSpacing(12);
  fields->addWidget(rulesLabel);
  fields->addLayout(grid);
  fields->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(example);
  top->addSpacing(12);
  top->addLayout(fields, 1);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(16, 16, 16, 12);
  panelLayout->addLayout(top);
  panelLayout->addStretch();
  panelLayout->addLayout(buttons);
  // Title, side picture and panel are put together only after the panel's own layout is complete.
  LayOutWizard(this, title, sidePicture, panel);

  // The filter is installed on the code box alone; eventFilter acts only on Enter there.
  categoryCodeEdit->installEventFilter(this);
  connect(nextButton, &QPushButton::clicked, this, &CategoryWizardStep::goNext);
  connect(skipButton, &QPushButton::clicked, this, &CategoryWizardStep::skipStep);
  connect(cancelButton, &QPushButton::clicked, this, &CategoryWizardStep::cancel);
  connect(deleteButton, &QToolButton::clicked, this, &CategoryWizardStep::deleteCategory);
  // Activating the close label's link does the same as the cancel button.
  connect(closeLabel, &QLabel::linkActivated, this, &CategoryWizardStep::cancel);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  categoryCodeEdit->setFocus();
}

// Copies both boxes into the controller, runs its checks and writes, then follows the outcome: the
// refused box takes the focus, or step 2 opens with the hand-over line; a refusal never opens step
// 2.
void CategoryWizardStep::goNext() {
  controller_.code = categoryCodeEdit->text();
  controller_.name = categoryNameEdit->text();
  const CategoryController::Outcome outcome = controller_.next();
  if (outcome.focus == CategoryController::Field::Code) categoryCodeEdit->setFocus();
  if (outcome.focus == CategoryController::Field::Name) categoryNameEdit->setFocus();
  if (outcome.openBillTypeDialog) showBillTypeDialog(outcome.handOver);
}

// Skip hands over an empty line, so step 2 opens with no category preselected and nothing is
// written.
void CategoryWizardStep::skipStep() { showBillTypeDialog(controller_.skip().handOver); }

void CategoryWizardStep::cancel() { reject(); }

// Only the code box is passed on; deletion looks the name up from the file and never reads the
// name box.
void CategoryWizardStep::deleteCategory() {
  controller_.code = categoryCodeEdit->text();
  controller_.remove();
}

// Step 2 lives on the stack in its own block, so endsWizard is read while it still exists and it
// is destroyed before step 1 may close; closing step 2 without ending the wizard returns to step
// 1.
void CategoryWizardStep::showBillTypeDialog(const QString& handOver) {
  bool endWizard = false;
  {
    BillTypeWizardStep billTypeStep(services_, handOver, this);
    services_.runModal(billTypeStep);
    endWizard = billTypeStep.endsWizard();
  }
  if (endWizard) reject();
}

// Enter in the code box moves to the name box and is swallowed, so the key never reaches the
// dialog; all other keys and widgets go to QDialog's filter.
bool CategoryWizardStep::eventFilter(QObject* watched, QEvent* event) {
  if (watched == categoryCodeEdit && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      categoryNameEdit->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The whole dialog is painted with the gradient rows.
void CategoryWizardStep::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintGradientRows(painter, size());
}

// Entry point: step 1 is parented to services.owner and run through services.runModal; step 2 is
// opened only from inside it.
void ShowBillTypeWizard(const WizardServices& services) {
  CategoryWizardStep dialog(services, services.owner);
  services.runModal(dialog);
}

}  // namespace mh::billtypes
