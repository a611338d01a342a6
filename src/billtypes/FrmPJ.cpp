/*
 * Shows the bill-type form of the wizard's second step as a frameless modal dialog over a
 * BillTypeController. Every action follows one pattern: pull copies each widget into the
 * controller's form, the controller acts, then push writes the form back into the widgets and
 * refreshes the code label, size text and thumbnail. pushing_ stays raised during push so the
 * textChanged handlers do not pull half-written values back into the form. The part-name editor
 * runs as an FrmLC from a callback the controller receives when it is built.
 */
#include "FrmPJ.h"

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

#include "FrmLC.h"
#include "WizardLook.h"
#include "common/PictureHelpers.h"
#include "platform/WindowDrag.h"

namespace mh::billtypes {

FrmPJ::FrmPJ(const WizardServices& services, const QString& handOver, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), services_(services) {
  setObjectName(QStringLiteral("FrmPJ"));
  setWindowTitle(QStringLiteral("票种定义(增加|删除|修改)"));
  setModal(true);
  // The controller is created first because later lines call it; its callback shows FrmLC modally
  // over this dialog, and the editor itself carries the result back.
  controller_ = std::make_unique<BillTypeController>(services_, [this](PartNameEditor& editor) {
    FrmLC editorDialog(editor, this);
    services_.runModal(editorDialog);
  });

  QWidget* title = MakeWizardTitle(this, QStringLiteral("墨衡票据(大类与品种)设置向导 之 2/2"), &lblBT, &lblClose);
  PicL = MakeWizardSidePicture(this);
  auto* PicKK = new QFrame(this);
  PicKK->setAutoFillBackground(true);
  WindowDrag::install(PicKK, this);

  Combo1 = new QComboBox(PicKK);
  // The hand-over line is kept in a hidden label; open() below receives it directly.
  lblZD_DL = new QLabel(handOver, PicKK);
  lblZD_DL->hide();
  lblDM = new QLabel(QStringLiteral("票据代码:"), PicKK);
  TxtNo = new QLineEdit(PicKK);
  PicDel = MakePictureButton(PicKK, QStringLiteral("AN/pjgl-del.jpg"), QStringLiteral("删除该票据，请慎重！"));
  auto* Label2 = MakeHint(PicKK, QStringLiteral("如01-01代表工行支票  01-02代表农行支票"));
  TxtName = new QLineEdit(PicKK);
  auto* Label4 = MakeHint(PicKK, QStringLiteral("如所属大类选择了01,代码输入02，可在这里输入\"农行支票\""));
  TxtHM = new QLineEdit(PicKK);
  TxtHM->setAlignment(Qt::AlignCenter);
  Combo2 = new QComboBox(PicKK);
  Combo2->addItem(QStringLiteral("不分联次"));
  // Index 0 is a single part and index k means k+1 parts, e.g. index 2 is 一式3联; pull stores this
  // index as partIndex.
  for (int n = 2; n <= kMaxParts; ++n) Combo2->addItem(QStringLiteral("一式%1联").arg(n));
  TxtW = new QLineEdit(PicKK);
  TxtH = new QLineEdit(PicKK);
  TxtW->setAlignment(Qt::AlignCenter);
  TxtH->setAlignment(Qt::AlignCenter);
  lblXS = MakeHint(PicKK, QStringLiteral("."));
  lblBJ = new QLabel(PicKK);
  lblBJ->setFrameShape(QFrame::Box);
  lblBJ->setFixedHeight(24);
  lblBJ->setMinimumWidth(120);
  CmdStartPic = MakePictureButton(PicKK, QStringLiteral("AN/pjgl-open.jpg"), QStringLiteral("选择图片..."));
  PicQ = MakePictureButton(PicKK, QStringLiteral("An/Qu.jpg"), QStringLiteral("背景图从哪里来？"));
  PicClearBJ = MakePictureButton(PicKK, QStringLiteral("AN/pjgl-clear.jpg"), QStringLiteral("清除背景图片！"));
  PicBJ_small = new QLabel(PicKK);
  PicBJ_small->setFixedSize(56, 56);
  PicBJ_small->setFrameShape(QFrame::StyledPanel);
  TxtSM = new QPlainTextEdit(PicKK);
  TxtSM->setFixedHeight(54);

  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(new QLabel(QStringLiteral("所属大类:"), PicKK), row, 0, Qt::AlignRight);
  grid->addWidget(Combo1, row++, 1, 1, 3);
  grid->addWidget(lblDM, row, 0, Qt::AlignRight);
  grid->addWidget(TxtNo, row, 1);
  grid->addWidget(PicDel, row, 2);
  grid->addWidget(Label2, row++, 3);
  grid->addWidget(new QLabel(QStringLiteral("票据名称:"), PicKK), row, 0, Qt::AlignRight);
  grid->addWidget(TxtName, row, 1);
  grid->addWidget(Label4, row++, 3);
  auto* Label1 = new QLabel(QStringLiteral("起始号码(留空则不启用号码控制):"), PicKK);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(Label1, row, 0);
  grid->addWidget(TxtHM, row, 1);
  grid->addWidget(Combo2, row++, 3);
  auto* sizes = new QHBoxLayout;
  sizes->addWidget(TxtW);
  sizes->addWidget(TxtH);
  grid->addWidget(new QLabel(QStringLiteral("宽与高(mm):"), PicKK), row, 0, Qt::AlignRight);
  grid->addLayout(sizes, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("(必须据实输入)"), PicKK), row, 2, 1, 1);
  grid->addWidget(lblXS, row++, 3);
  auto* picture = new QHBoxLayout;
  picture->addWidget(lblBJ, 1);
  picture->addWidget(CmdStartPic);
  picture->addWidget(PicQ);
  picture->addWidget(PicClearBJ);
  picture->addWidget(PicBJ_small);
  grid->addWidget(new QLabel(QStringLiteral("背景图:"), PicKK), row, 0, Qt::AlignRight);
  grid->addLayout(picture, row++, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("说明:"), PicKK), row, 0, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(TxtSM, row++, 1, 1, 3);
  grid->addWidget(MakeHint(PicKK, QStringLiteral("(CTRL+回车输入多行文字)")), row++, 1, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 2);

  Command3 = new QPushButton(QStringLiteral("上一步(&L)"), PicKK);
  Command1 = new QPushButton(QStringLiteral("完成(&F)"), PicKK);
  Command2 = new QPushButton(QStringLiteral("取消(&C)"), PicKK);
  auto* Line1 = new QFrame(PicKK);
  Line1->setFrameShape(QFrame::HLine);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command3);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* panel = new QVBoxLayout(PicKK);
  panel->addLayout(grid);
  panel->addStretch();
  panel->addWidget(Line1);
  panel->addLayout(buttons);

  LayOutWizard(this, title, PicL, PicKK);

  // Enter is handled in eventFilter for these six boxes only; the combo boxes keep their own keys.
  for (QWidget* box : {static_cast<QWidget*>(TxtNo), static_cast<QWidget*>(TxtName), static_cast<QWidget*>(TxtHM),
                       static_cast<QWidget*>(TxtW), static_cast<QWidget*>(TxtH), static_cast<QWidget*>(TxtSM)})
    box->installEventFilter(this);
  connect(lblClose, &QLabel::linkActivated, this, &FrmPJ::Command2_Click);
  connect(Command1, &QPushButton::clicked, this, &FrmPJ::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &FrmPJ::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &FrmPJ::Command3_Click);
  connect(PicDel, &QToolButton::clicked, this, &FrmPJ::PicDel_Click);
  connect(CmdStartPic, &QToolButton::clicked, this, &FrmPJ::CmdStartPic_Click);
  connect(PicClearBJ, &QToolButton::clicked, this, &FrmPJ::PicClearBJ_Click);
  connect(PicQ, &QToolButton::clicked, this, &FrmPJ::PicQ_Click);
  // Typing a code updates only the code label; the full lookup waits for Enter in this box.
  connect(TxtNo, &QLineEdit::textChanged, this, [this] {
    if (pushing_) return;
    pull();
    lblDM->setText(controller_->codeLabel());
  });
  // A width or height edit tells the controller the size changed and shows its new required-size
  // text; edits made by push are skipped.
  auto sizeChanged = [this] {
    if (pushing_) return;
    pull();
    controller_->sizeChanged();
    lblXS->setText(controller_->requiredSizeText());
  };
  connect(TxtW, &QLineEdit::textChanged, this, sizeChanged);
  connect(TxtH, &QLineEdit::textChanged, this, sizeChanged);
  // Picking a part count moves on to the width box with the cursor at the end.
  connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] {
    TxtW->setFocus();
    TxtW->end(false);
  });

  // open fills the form from the hand-over line before the first push; lblXS is then reset to ".",
  // replacing the size text push wrote.
  controller_->open(handOver);
  push();
  lblXS->setText(QStringLiteral("."));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  TxtNo->setFocus();
  TxtNo->home(false);
}

FrmPJ::~FrmPJ() = default;

void FrmPJ::pull() {
  BillTypeForm& f = controller_->form;
  f.categoryIndex = Combo1->currentIndex();
  f.codeText = TxtNo->text();
  f.name = TxtName->text();
  f.startNumber = TxtHM->text();
  // currentIndex is -1 when the combo has no current item, which is clamped to index 0, a single
  // part.
  f.partIndex = std::max(0, Combo2->currentIndex());
  f.width = TxtW->text();
  f.height = TxtH->text();
  f.notes = TxtSM->toPlainText();
}

void FrmPJ::push() {
  pushing_ = true;
  const BillTypeForm& f = controller_->form;
  // The category list is rebuilt only when its count differs, so a normal push does not clear the
  // combo.
  if (Combo1->count() != f.categories.size()) {
    Combo1->clear();
    Combo1->addItems(f.categories);
  }
  Combo1->setCurrentIndex(f.categoryIndex);
  // Code and notes are set only when they differ, so an unchanged box keeps its cursor position.
  if (TxtNo->text() != f.codeText) TxtNo->setText(f.codeText);
  TxtName->setText(f.name);
  TxtHM->setText(f.startNumber);
  Combo2->setCurrentIndex(f.partIndex);
  TxtW->setText(f.width);
  TxtH->setText(f.height);
  if (TxtSM->toPlainText() != f.notes) TxtSM->setPlainText(f.notes);
  lblBJ->setText(f.backgroundState);
  lblDM->setText(controller_->codeLabel());
  lblXS->setText(controller_->requiredSizeText());
  showThumbnail();
  pushing_ = false;
}

// The thumbnail is filled with the window colour, then the picture is scaled smoothly into the
// rectangle fitRectForAspect gives; a null picture leaves the plain fill.
void FrmPJ::showThumbnail() {
  const QImage& picture = controller_->form.background;
  QPixmap thumb(PicBJ_small->size());
  thumb.fill(palette().color(QPalette::Window));
  if (!picture.isNull()) {
    QPainter painter(&thumb);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fitRectForAspect(picture.size(), thumb.size()), picture);
  }
  PicBJ_small->setPixmap(thumb);
}

// Maps a field the controller refused to its box and puts the cursor at its end; None leaves the
// focus where it is.
void FrmPJ::focusField(BillTypeController::Field field) {
  QLineEdit* box = nullptr;
  switch (field) {
    case BillTypeController::Field::Code: box = TxtNo; break;
    case BillTypeController::Field::Name: box = TxtName; break;
    case BillTypeController::Field::StartNumber: box = TxtHM; break;
    case BillTypeController::Field::Width: box = TxtW; break;
    case BillTypeController::Field::Height: box = TxtH; break;
    case BillTypeController::Field::None: return;
  }
  box->setFocus();
  box->end(false);
}

void FrmPJ::Command1_Click() {
  pull();
  const BillTypeController::SaveResult result = controller_->save();
  push();
  focusField(result.focus);
  // Only a Changed result closes the dialog; any other kind keeps it open with the refused box
  // focused.
  if (result.kind == BillTypeController::SaveKind::Changed) accept();
}

void FrmPJ::Command2_Click() {
  // Cancel and the close label set endsWizard_ so step 1 closes as well; back only rejects.
  endsWizard_ = true;
  reject();
}

void FrmPJ::Command3_Click() { reject(); }

void FrmPJ::PicDel_Click() {
  pull();
  BillTypeController::Field focus = BillTypeController::Field::None;
  // The controller may call the hide callback before deleting; a successful deletion closes the
  // dialog.
  const bool deleted = controller_->deleteBillType(&focus, [this] { hide(); });
  push();
  focusField(focus);
  if (deleted) accept();
}

void FrmPJ::CmdStartPic_Click() {
  pull();
  controller_->choosePicture();
  push();
}

void FrmPJ::PicClearBJ_Click() {
  pull();
  controller_->clearBackground();
  push();
}

// Only shows help; no pull or push is needed because the form is unchanged.
void FrmPJ::PicQ_Click() { controller_->showBackgroundHelp(); }

// Enter in the code box: the typed code is looked up, the form redrawn, and the name box takes the
// focus.
void FrmPJ::TxtNo_Enter() {
  pull();
  controller_->lookUpTypedCode();
  push();
  TxtName->setFocus();
  TxtName->end(false);
}

// Enter in the notes is swallowed unless Ctrl is held, which inserts a line break; in the code box
// it runs the lookup; the other boxes chain name, start number, width, height, notes; any other
// key or widget goes to QDialog.
bool FrmPJ::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
  if (watched == TxtSM) {
    // Only Ctrl+Enter starts a new line in the notes.
    if (key->modifiers() & Qt::ControlModifier) TxtSM->insertPlainText(QStringLiteral("\n"));
    return true;
  }
  if (watched == TxtNo) {
    TxtNo_Enter();
    return true;
  }
  QWidget* next = nullptr;
  if (watched == TxtName) next = TxtHM;
  else if (watched == TxtHM) next = TxtW;
  else if (watched == TxtW) next = TxtH;
  else if (watched == TxtH) next = TxtSM;
  if (!next) return QDialog::eventFilter(watched, event);
  next->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(next)) line->end(false);
  else TxtSM->moveCursor(QTextCursor::End);
  return true;
}

// Fills the dialog with the window colour only, without step 1's gradient rows.
void FrmPJ::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
}

}  // namespace mh::billtypes
