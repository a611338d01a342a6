// The bill-type dialog, step 2 of the wizard: a thin view over BillTypeController.
#include "BillTypeWizardStep.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "PartNamesDialog.h"
#include "WizardLook.h"
#include "common/PictureHelpers.h"
#include "platform/WindowDrag.h"
#include "platform/DialogPlacement.h"

namespace mh::billtypes {

// Builds the frameless dialog and wires its signals before calling the controller's open(). Only
// after that does push() fill the boxes, so every box already exists when the form is first shown.
BillTypeWizardStep::BillTypeWizardStep(const WizardServices& services, const QString& handOver, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), services_(services) {
  DialogPlacement::openCentredOnScreen(this);
  setObjectName(QStringLiteral("BillTypeWizardStep"));
  setWindowTitle(QStringLiteral("票种定义(增加|删除|修改)"));
  setModal(true);
  // The controller keeps *this as its BillTypeStepView. The unique_ptr member is destroyed
  // together with the dialog, which keeps the view alive at least as long as the controller.
  controller_ = std::make_unique<BillTypeController>(services_, *this);

  QWidget* title = MakeWizardTitle(this, QStringLiteral("墨衡票据(大类与品种)设置向导 之 2/2"), &titleLabel, &closeLabel);
  sidePicture = MakeWizardSidePicture(this);
  auto* panel = new QFrame(this);
  panel->setAutoFillBackground(true);
  WindowDrag::install(panel, this);

  categoryCombo = new QComboBox(panel);
  // Holds the hand-over text hidden; the controller receives the same text directly in open().
  handOverLabel = new QLabel(handOver, panel);
  handOverLabel->hide();
  codeLabel = new QLabel(QStringLiteral("票据代码:"), panel);
  codeEdit = new QLineEdit(panel);
  deleteButton = MakePictureButton(panel, QStringLiteral("AN/pjgl-del.jpg"), QStringLiteral("删除该票据，请慎重！"));
  auto* codeHint = MakeHint(panel, QStringLiteral("如01-01代表工行支票  01-02代表农行支票"));
  nameEdit = new QLineEdit(panel);
  auto* nameHint = MakeHint(panel, QStringLiteral("如所属大类选择了01,代码输入02，可在这里输入\"农行支票\""));
  startNumberEdit = new QLineEdit(panel);
  startNumberEdit->setAlignment(Qt::AlignCenter);
  partCountCombo = new QComboBox(panel);
  partCountCombo->addItem(QStringLiteral("不分联次"));
  // The combo index is parts - 1: index 0 "不分联次" is a single part, and index 2 "一式3联" is three
  // parts. partIndex stores that index as is.
  for (int n = 2; n <= kMaxParts; ++n) partCountCombo->addItem(QStringLiteral("一式%1联").arg(n));
  widthEdit = new QLineEdit(panel);
  heightEdit = new QLineEdit(panel);
  widthEdit->setAlignment(Qt::AlignCenter);
  heightEdit->setAlignment(Qt::AlignCenter);
  // The "." stays until push() writes requiredSizeText() into it.
  requiredSizeLabel = MakeHint(panel, QStringLiteral("."));
  backgroundLabel = new QLabel(panel);
  backgroundLabel->setFrameShape(QFrame::Box);
  backgroundLabel->setFixedHeight(24);
  backgroundLabel->setMinimumWidth(120);
  choosePictureButton = MakePictureButton(panel, QStringLiteral("AN/pjgl-open.jpg"), QStringLiteral("选择图片..."));
  backgroundHelpButton = MakePictureButton(panel, QStringLiteral("An/Qu.jpg"), QStringLiteral("背景图从哪里来？"));
  clearBackgroundButton = MakePictureButton(panel, QStringLiteral("AN/pjgl-clear.jpg"), QStringLiteral("清除背景图片！"));
  backgroundPreview = new QLabel(panel);
  backgroundPreview->setFixedSize(56, 56);
  backgroundPreview->setFrameShape(QFrame::StyledPanel);
  notesEdit = new QPlainTextEdit(panel);
  notesEdit->setFixedHeight(54);

  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(new QLabel(QStringLiteral("所属大类:"), panel), row, 0, Qt::AlignRight);
  grid->addWidget(categoryCombo, row++, 1, 1, 3);
  grid->addWidget(codeLabel, row, 0, Qt::AlignRight);
  grid->addWidget(codeEdit, row, 1);
  grid->addWidget(deleteButton, row, 2);
  grid->addWidget(codeHint, row++, 3);
  grid->addWidget(new QLabel(QStringLiteral("票据名称:"), panel), row, 0, Qt::AlignRight);
  grid->addWidget(nameEdit, row, 1);
  grid->addWidget(nameHint, row++, 3);
  auto* startNumberLabel = new QLabel(QStringLiteral("起始号码(留空则不启用号码控制):"), panel);
  startNumberLabel->setWordWrap(true);
  startNumberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(startNumberLabel, row, 0);
  grid->addWidget(startNumberEdit, row, 1);
  grid->addWidget(partCountCombo, row++, 3);
  auto* sizes = new QHBoxLayout;
  sizes->addWidget(widthEdit);
  sizes->addWidget(heightEdit);
  grid->addWidget(new QLabel(QStringLiteral("宽与高(mm):"), panel), row, 0, Qt::AlignRight);
  grid->addLayout(sizes, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("(必须据实输入)"), panel), row, 2, 1, 1);
  grid->addWidget(requiredSizeLabel, row++, 3);
  auto* picture = new QHBoxLayout;
  picture->addWidget(backgroundLabel, 1);
  picture->addWidget(choosePictureButton);
  picture->addWidget(backgroundHelpButton);
  picture->addWidget(clearBackgroundButton);
  picture->addWidget(backgroundPreview);
  grid->addWidget(new QLabel(QStringLiteral("背景图:"), panel), row, 0, Qt::AlignRight);
  grid->addLayout(picture, row++, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("说明:"), panel), row, 0, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(notesEdit, row++, 1, 1, 3);
  grid->addWidget(MakeHint(panel, QStringLiteral("(CTRL+回车输入多行文字)")), row++, 1, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 2);
  // Tight enough for every row to fit the dialog's fixed 11250 x 5700 twips.
  grid->setVerticalSpacing(2);

  backButton = new QPushButton(QStringLiteral("上一步(&L)"), panel);
  finishButton = new QPushButton(QStringLiteral("完成(&F)"), panel);
  cancelButton = new QPushButton(QStringLiteral("取消(&C)"), panel);
  auto* separatorLine = new QFrame(panel);
  separatorLine->setFrameShape(QFrame::HLine);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(backButton);
  buttons->addWidget(finishButton);
  buttons->addWidget(cancelButton);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(9, 4, 9, 4);
  panelLayout->setSpacing(2);
  panelLayout->addLayout(grid);
  panelLayout->addStretch();
  panelLayout->addWidget(separatorLine);
  panelLayout->addLayout(buttons);

  LayOutWizard(this, title, sidePicture, panel);

  // These six boxes route Enter through eventFilter below, which gives each one its own Enter
  // behaviour.
  for (QWidget* box : {static_cast<QWidget*>(codeEdit), static_cast<QWidget*>(nameEdit), static_cast<QWidget*>(startNumberEdit),
                       static_cast<QWidget*>(widthEdit), static_cast<QWidget*>(heightEdit), static_cast<QWidget*>(notesEdit)})
    box->installEventFilter(this);
  connect(closeLabel, &QLabel::linkActivated, this, &BillTypeWizardStep::cancel);
  connect(finishButton, &QPushButton::clicked, this, &BillTypeWizardStep::finish);
  connect(cancelButton, &QPushButton::clicked, this, &BillTypeWizardStep::cancel);
  connect(backButton, &QPushButton::clicked, this, &BillTypeWizardStep::back);
  connect(deleteButton, &QToolButton::clicked, this, &BillTypeWizardStep::deleteBillType);
  connect(choosePictureButton, &QToolButton::clicked, this, &BillTypeWizardStep::choosePicture);
  connect(clearBackgroundButton, &QToolButton::clicked, this, &BillTypeWizardStep::clearBackground);
  connect(backgroundHelpButton, &QToolButton::clicked, this, &BillTypeWizardStep::showBackgroundHelp);
  // While push() is writing the boxes one by one, a pull() here would copy boxes that push() has
  // not reached yet back over the form. pushing_ blocks that.
  connect(codeEdit, &QLineEdit::textChanged, this, [this] {
    if (pushing_) return;
    pull();
    codeLabel->setText(controller_->codeLabel());
  });
  // Recomputed on every keystroke in either size box, so the needed pixel size follows the typing.
  auto sizeChanged = [this] {
    if (pushing_) return;
    pull();
    controller_->sizeChanged();
    requiredSizeLabel->setText(controller_->requiredSizeText());
  };
  connect(widthEdit, &QLineEdit::textChanged, this, sizeChanged);
  connect(heightEdit, &QLineEdit::textChanged, this, sizeChanged);
  // activated fires only on a user's choice, not on push()'s setCurrentIndex. Picking a part count
  // therefore moves the caret to the end of the width box.
  connect(partCountCombo, qOverload<int>(&QComboBox::activated), this, [this] {
    widthEdit->setFocus();
    widthEdit->end(false);
  });

  // A bill type loaded into the size boxes shows the pixels its paper needs;
  // with nothing loaded the label reads ".".
  controller_->open(handOver);
  push();
  // Borrows the icon of the parent's window because the frameless dialog has no title bar of its
  // own.
  if (parent) setWindowIcon(parent->window()->windowIcon());
  codeEdit->setFocus();
  codeEdit->home(false);
}

BillTypeWizardStep::~BillTypeWizardStep() = default;

void BillTypeWizardStep::editPartNames(PartNameEditor& editor) {
  // The dialog lives on the stack and runModal returns once it is closed. The names the user chose
  // stay in editor, not in this dialog.
  PartNamesDialog editorDialog(editor, this);
  services_.runModal(editorDialog);
}

// Copies only the boxes the user types into. The category list, background state and picture
// belong to the controller and flow one way, through push().
void BillTypeWizardStep::pull() {
  BillTypeForm& f = controller_->form;
  f.categoryIndex = categoryCombo->currentIndex();
  f.codeText = codeEdit->text();
  f.name = nameEdit->text();
  f.startNumber = startNumberEdit->text();
  // currentIndex() is -1 when nothing is selected; clamping keeps partIndex within the combo's
  // items.
  f.partIndex = std::max(0, partCountCombo->currentIndex());
  f.width = widthEdit->text();
  f.height = heightEdit->text();
  f.notes = notesEdit->toPlainText();
}

void BillTypeWizardStep::push() {
  pushing_ = true;
  const BillTypeForm& f = controller_->form;
  // The list is rebuilt only when its length differs, so an unchanged list is not cleared and
  // refilled on every push.
  if (categoryCombo->count() != f.categories.size()) {
    categoryCombo->clear();
    categoryCombo->addItems(f.categories);
  }
  categoryCombo->setCurrentIndex(f.categoryIndex);
  // The code label follows the code box alone: it reads "票据代码:" until
  // the code first changes, and a new category does not refresh it.
  if (codeEdit->text() != f.codeText) {
    codeEdit->setText(f.codeText);
    codeLabel->setText(controller_->codeLabel());
  }
  nameEdit->setText(f.name);
  startNumberEdit->setText(f.startNumber);
  partCountCombo->setCurrentIndex(f.partIndex);
  widthEdit->setText(f.width);
  heightEdit->setText(f.height);
  // Skipping an unchanged text avoids setPlainText, which would reset the cursor and clear the
  // undo history of the notes.
  if (notesEdit->toPlainText() != f.notes) notesEdit->setPlainText(f.notes);
  backgroundLabel->setText(f.backgroundState);
  requiredSizeLabel->setText(controller_->requiredSizeText());
  showThumbnail();
  // Cleared only after every box and label is written, so no textChanged handler runs pull()
  // partway through.
  pushing_ = false;
}

void BillTypeWizardStep::showThumbnail() {
  const QImage& picture = controller_->form.background;
  // The thumbnail is filled with the window colour first, so a null picture leaves an empty 56 x
  // 56 square. A picture is drawn into the rectangle fitRectForAspect gives for its size.
  QPixmap thumb(backgroundPreview->size());
  thumb.fill(palette().color(QPalette::Window));
  if (!picture.isNull()) {
    QPainter painter(&thumb);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fitRectForAspect(picture.size(), thumb.size()), picture);
  }
  backgroundPreview->setPixmap(thumb);
}

void BillTypeWizardStep::focusField(BillTypeController::Field field) {
  QLineEdit* box = nullptr;
  switch (field) {
    case BillTypeController::Field::Code: box = codeEdit; break;
    case BillTypeController::Field::Name: box = nameEdit; break;
    case BillTypeController::Field::StartNumber: box = startNumberEdit; break;
    case BillTypeController::Field::Width: box = widthEdit; break;
    case BillTypeController::Field::Height: box = heightEdit; break;
    // None leaves the focus where it is.
    case BillTypeController::Field::None: return;
  }
  box->setFocus();
  box->end(false);
}

// push() runs even when nothing was saved, so messages and changes from validation show. Only
// Changed closes the dialog; after Added it stays open for the next bill type.
void BillTypeWizardStep::finish() {
  pull();
  const BillTypeController::SaveResult result = controller_->save();
  push();
  focusField(result.focus);
  if (result.kind == BillTypeController::SaveKind::Changed) accept();
}

void BillTypeWizardStep::cancel() {
  // Cancel and back both reject; endsWizard_ is what tells cancel, which ends the whole wizard,
  // apart from going back a step.
  endsWizard_ = true;
  reject();
}

void BillTypeWizardStep::back() { reject(); }

// The controller fills focus when it wants a box selected after declining the delete. The dialog
// closes only when a bill type was really deleted.
void BillTypeWizardStep::deleteBillType() {
  pull();
  BillTypeController::Field focus = BillTypeController::Field::None;
  const bool deleted = controller_->deleteBillType(&focus);
  push();
  focusField(focus);
  if (deleted) accept();
}

void BillTypeWizardStep::choosePicture() {
  pull();
  controller_->choosePicture();
  push();
}

void BillTypeWizardStep::clearBackground() {
  pull();
  controller_->clearBackground();
  push();
}

void BillTypeWizardStep::showBackgroundHelp() { controller_->showBackgroundHelp(); }

// Enter in the code box loads that code's row, then sends the caret to the end of the name, where
// typing usually goes next.
void BillTypeWizardStep::lookUpTypedCode() {
  pull();
  controller_->lookUpTypedCode();
  push();
  nameEdit->setFocus();
  nameEdit->end(false);
}

// Enter or Return moves through name, start number, width, height and notes in that order. Each
// handled key is consumed so the dialog's default button never fires.
bool BillTypeWizardStep::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
  if (watched == notesEdit) {
    // Only Ctrl+Enter starts a new line in the notes.
    if (key->modifiers() & Qt::ControlModifier) notesEdit->insertPlainText(QStringLiteral("\n"));
    // Plain Enter is swallowed here, so it neither adds a line nor finishes the dialog.
    return true;
  }
  if (watched == codeEdit) {
    lookUpTypedCode();
    return true;
  }
  QWidget* next = nullptr;
  if (watched == nameEdit) next = startNumberEdit;
  else if (watched == startNumberEdit) next = widthEdit;
  else if (watched == widthEdit) next = heightEdit;
  else if (watched == heightEdit) next = notesEdit;
  if (!next) return QDialog::eventFilter(watched, event);
  next->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(next)) line->end(false);
  else notesEdit->moveCursor(QTextCursor::End);
  return true;
}

// The frameless dialog paints its whole rectangle with the window colour itself.
void BillTypeWizardStep::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
}

}  // namespace mh::billtypes
