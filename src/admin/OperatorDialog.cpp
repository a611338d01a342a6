// The operator dialog "人员设定": a thin view over OperatorController.
#include "OperatorDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Gradients.h"
#include "common/Skin.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"
#include "platform/PasswordCharacter.h"
#include "platform/PathRules.h"

namespace mh::admin {
namespace {

// Loads AN/<picture> from the skin. A missing or unreadable file gives a "…" text button instead,
// and the fixed size policy keeps layouts from stretching or squeezing it.
QToolButton* pictureButton(QWidget* parent, const QString& picture, const QString& tip) {
  auto* button = new QToolButton(parent);
  const QPixmap face(SkinFile(QStringLiteral("AN/") + picture));
  if (!face.isNull()) {
    // The skin pictures carry their caption ("删除", "打开", ...): shown at
    // their own size, not shrunk into a small icon.
    button->setIcon(face);
    button->setIconSize(face.size());
  } else {
    button->setText(QStringLiteral("…"));
  }
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

// A centred line edit made into a password box by MakePasswordBox.
QLineEdit* passwordBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  MakePasswordBox(*box);
  box->setAlignment(Qt::AlignCenter);
  return box;
}

// kColumns and kWidths run in parallel over the grid's nine columns, in the order showGrid fills
// its cells. A change to one needs the same change to the other, to the column count 9 in the
// constructor and to the cells array in showGrid.
const char* const kColumns[] = {"", "ID", "姓名", "UserSex", "StoredPassword", "权限标志", "UserPhone", "UserMemo",
                                "SignaturePicture"};
// Widths in twips at 15 twips a pixel; -1 keeps the grid's default.
const int kWidths[] = {0, 0, 80, 33, 0, 60, 120, 147, -1};

}  // namespace

// The fixed-size flags, the centring and the 607 x 548 design size are set before any widget is
// made. The size is widened below once the layout's minimum is known.
OperatorDialog::OperatorDialog(const LoggedInOperator& loggedIn, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      controller_(loggedIn) {
  DialogPlacement::openCentredOnScreen(this);
  setObjectName(QStringLiteral("OperatorDialog"));
  setWindowTitle(QStringLiteral("人员设定"));
  // The icon is taken from the parent's top-level window.
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // 9105 x 8220 twips at 15 twips a pixel.
  setFixedSize(607, 548);

  auto* pickLabel = new QLabel(QStringLiteral("先点中一个操作员："), this);
  QFont heading(QStringLiteral("宋体"));
  heading.setPointSize(12);
  heading.setBold(true);
  pickLabel->setFont(heading);
  // Whole rows are selected one at a time and cells are never edited in place. Every row comes
  // from showGrid.
  operatorGrid = new QTableWidget(0, 9, this);
  operatorGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  operatorGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  operatorGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  operatorGrid->verticalHeader()->hide();
  QStringList headers;
  for (const char* c : kColumns) headers << QString::fromUtf8(c);
  operatorGrid->setHorizontalHeaderLabels(headers);
  // The header shows the table's column names at the grid's fixed widths
  // (twips 1200, 500, 900, 1800, 2200; the picture column at the default),
  // from their left edge, so a name cut by a narrow column keeps its start.
  operatorGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int c = 0; c < 9; ++c) {
    if (kWidths[c] == 0) {
      operatorGrid->setColumnHidden(c, true);
      continue;
    }
    // A width of 0 hides the column (the leading column, ID and StoredPassword). A width of -1
    // takes the header's default section size.
    operatorGrid->setColumnWidth(c, kWidths[c] > 0 ? kWidths[c] : operatorGrid->horizontalHeader()->defaultSectionSize());
  }

  nameEdit = new QLineEdit(this);
  nameEdit->setAlignment(Qt::AlignCenter);
  deleteButton = pictureButton(this, QStringLiteral("pjgl-del.jpg"), QStringLiteral("删除该用户，请慎重！"));
  sexCombo = new QComboBox(this);
  sexCombo->addItems({QStringLiteral("男"), QStringLiteral("女")});

  auto* passwordGroup = new QGroupBox(QStringLiteral("密码区"), this);
  passwordEdit = passwordBox(passwordGroup);
  changePasswordCheckBox = new QCheckBox(QStringLiteral("修改密码"), passwordGroup);
  newPasswordLabel = new QLabel(QStringLiteral("新密码(至少6位)："), passwordGroup);
  newPasswordEdit = passwordBox(passwordGroup);
  confirmPasswordLabel = new QLabel(QStringLiteral("密码确认："), passwordGroup);
  confirmPasswordEdit = passwordBox(passwordGroup);
  passwordTipLabel = new QLabel(passwordGroup);
  auto* passwords = new QGridLayout(passwordGroup);
  passwords->addWidget(new QLabel(QStringLiteral("密码验证："), passwordGroup), 0, 0);
  passwords->addWidget(passwordEdit, 0, 1);
  passwords->addWidget(changePasswordCheckBox, 1, 0, 1, 2);
  passwords->addWidget(newPasswordLabel, 2, 0);
  passwords->addWidget(newPasswordEdit, 2, 1);
  passwords->addWidget(confirmPasswordLabel, 3, 0);
  passwords->addWidget(confirmPasswordEdit, 3, 1);
  passwords->addWidget(passwordTipLabel, 4, 0, 1, 2);

  auto* levelGroup = new QGroupBox(QStringLiteral("用户权限"), this);
  privilegedRadio = new QRadioButton(QStringLiteral("特权用户"), levelGroup);
  ordinaryRadio = new QRadioButton(QStringLiteral("普通用户"), levelGroup);
  auto* levelHelpButton = pictureButton(levelGroup, QStringLiteral("Qu.jpg"), QStringLiteral("查看用户权限说明!"));
  auto* levels = new QHBoxLayout(levelGroup);
  levels->addWidget(privilegedRadio);
  levels->addWidget(ordinaryRadio);
  levels->addWidget(levelHelpButton);

  phoneEdit = new QLineEdit(this);
  signaturePicture = new QLabel(this);
  signaturePicture->setFixedSize(200, 90);
  signaturePicture->setFrameShape(QFrame::Box);
  signaturePicture->setToolTip(QStringLiteral("双击选择签名图片..."));
  // Lets eventFilter catch double-clicks on the signature stub.
  signaturePicture->installEventFilter(this);
  chooseSignatureButton = pictureButton(this, QStringLiteral("pjgl-open.jpg"), QStringLiteral("选择图片..."));
  clearSignatureButton = pictureButton(this, QStringLiteral("pjgl-clear.jpg"), QStringLiteral("清除签名图片！"));
  auto* signatureHelpButton = pictureButton(this, QStringLiteral("Qu.jpg"), QStringLiteral("什么是电子签名图？"));
  memoEdit = new QPlainTextEdit(this);
  waiveLoginCheckBox = new QCheckBox(QStringLiteral("禁用登录口令(特权用户方可设置)"), this);
  auto* waiverHelpButton = pictureButton(this, QStringLiteral("Qu.jpg"), QStringLiteral("什么是登录验证和权限控制？"));
  okButton = new QPushButton(QStringLiteral("确定"), this);
  cancelButton = new QPushButton(QStringLiteral("放弃"), this);

  auto* editor = new QGridLayout;
  int r = 0;
  editor->addWidget(new QLabel(QStringLiteral("用户名"), this), r, 0);
  editor->addWidget(nameEdit, r, 1);
  editor->addWidget(deleteButton, r++, 2);
  editor->addWidget(new QLabel(QStringLiteral("性别"), this), r, 0);
  editor->addWidget(sexCombo, r++, 1);
  editor->addWidget(passwordGroup, r++, 0, 1, 3);
  editor->addWidget(levelGroup, r++, 0, 1, 3);
  editor->addWidget(new QLabel(QStringLiteral("手机、电话"), this), r, 0);
  editor->addWidget(phoneEdit, r++, 1, 1, 2);
  auto* right = new QGridLayout;
  right->addWidget(new QLabel(QStringLiteral("电子签名存根"), this), 0, 0);
  right->addWidget(signatureHelpButton, 0, 1);
  right->addWidget(signaturePicture, 1, 0, 1, 3);
  right->addWidget(chooseSignatureButton, 2, 0);
  right->addWidget(clearSignatureButton, 2, 1);
  right->addWidget(new QLabel(QStringLiteral("备注"), this), 3, 0);
  right->addWidget(memoEdit, 4, 0, 1, 3);
  auto* waiver = new QHBoxLayout;
  waiver->addWidget(waiveLoginCheckBox);
  waiver->addWidget(waiverHelpButton);
  waiver->addStretch();
  waiver->addWidget(okButton);
  waiver->addWidget(cancelButton);

  auto* top = new QHBoxLayout;
  top->addLayout(editor, 1);
  top->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pickLabel);
  layout->addWidget(operatorGrid, 1);
  layout->addLayout(top);
  layout->addLayout(waiver);
  // The design size, grown where the rows need more: squeezed below their
  // minimum, the picture buttons shrank to slivers.
  ensurePolished();
  layout->invalidate();
  const QSize needed = layout->totalMinimumSize();
  setFixedSize(std::max(width(), needed.width()), std::max(height(), needed.height()));

  // The grid and editor are filled even when load fails. loaded_ lets ShowOperatorDialog skip exec
  // in that case.
  loaded_ = controller_.load();
  showGrid();
  showEditor();
  passwordTipLabel->setText(controller_.passwordTip());

  // The boxes are read into the editor first, so fields chooseRow does not set keep what the user
  // had: change-password, the waiver box, and the level when the row's flag is neither '1' nor
  // '9'.
  connect(operatorGrid, &QTableWidget::cellClicked, this, [this](int row) {
    readEditor();
    controller_.chooseRow(row);
    showEditor();
  });
  // textEdited fires only on the user's typing, not on setText, so showEditor filling the name
  // never calls nameTyped.
  connect(nameEdit, &QLineEdit::textEdited, this, [this](const QString& typed) {
    controller_.nameTyped(typed);
    showSignature();
  });
  // Also fires when showEditor checks the box, which keeps the editor and the visible boxes in
  // step.
  connect(changePasswordCheckBox, &QCheckBox::toggled, this, [this](bool on) {
    controller_.editor().changePassword = on;
    showPasswordBoxes();
  });
  connect(chooseSignatureButton, &QToolButton::clicked, this, [this] {
    controller_.chooseSignature();
    showSignature();
  });
  connect(clearSignatureButton, &QToolButton::clicked, this, [this] {
    controller_.clearSignature();
    showSignature();
  });
  connect(levelHelpButton, &QToolButton::clicked, this, [] {
    dialogs().info(QStringLiteral("特权用户可增加其他用户、删除普通用户(但不可修改其密码)、决定打开软件时是否需要密码、删除票据品种"));
  });
  connect(waiverHelpButton, &QToolButton::clicked, this, [] {
    dialogs().info(QStringLiteral("为保证贵单位的票据数据安全，特权用户可以在此启用（或者取消）登录验证和权限控制。\r\n\r\n"
                                  "启用后在进入本软件时需要验证用户密码正确方可进入!"));
  });
  connect(signatureHelpButton, &QToolButton::clicked, this, [] {
    dialogs().info(QStringLiteral(
        "不需要将票据打印出来手工签字，在录入票据时凭用户密码，即可插入签名的图片，既省事又安全。这样的图片就叫做电子签名图。\r\n\r\n"
        "如何拥有专属于您的个人签名图呢？\r\n其实很简单，方法是：\r\n\r\n"
        "1.在一张白纸上，手工签上您的大名，用手机等照相工具拍一张签名的照片；\r\n"
        "2.把拍好的照片上传到您的电脑里面；\r\n"
        "3.用我们赠送的图片缩放工具将长边调整到300像素以内(如果不会，就忽略此步吧)；\r\n"
        "4.双击选择改好的签名图就可以了。\r\n\r\n"
        "安全提示：为防止他人冒用你的签名图，请在保存后，将签名源图置放他人无法获取的地方或删除！\r\n"
        "为保护签名图，票据中的电子签名在“预览与打印”时会自动添加防伪码，正式打印时无此码！"));
  });
  connect(deleteButton, &QToolButton::clicked, this, &OperatorDialog::deleteOperator);
  connect(okButton, &QPushButton::clicked, this, &OperatorDialog::save);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Index 0 of the sex box is "男", which maps to male. privilegedEnabled is never read back, since
// only the controller sets it.
void OperatorDialog::readEditor() {
  OperatorEditor& e = controller_.editor();
  e.name = nameEdit->text();
  e.male = sexCombo->currentIndex() == 0;
  e.password = passwordEdit->text();
  e.changePassword = changePasswordCheckBox->isChecked();
  e.newPassword1 = newPasswordEdit->text();
  e.newPassword2 = confirmPasswordEdit->text();
  e.privileged = privilegedRadio->isChecked();
  e.phone = phoneEdit->text();
  e.memo = memoEdit->toPlainText();
  e.waiveLogin = waiveLoginCheckBox->isChecked();
}

// The change-password box is set after the password boxes are filled. showPasswordBoxes is then
// called directly, because toggled does not fire when the state is unchanged.
void OperatorDialog::showEditor() {
  const OperatorEditor& e = controller_.editor();
  nameEdit->setText(e.name);
  sexCombo->setCurrentIndex(e.male ? 0 : 1);
  passwordEdit->setText(e.password);
  newPasswordEdit->setText(e.newPassword1);
  confirmPasswordEdit->setText(e.newPassword2);
  privilegedRadio->setEnabled(e.privilegedEnabled);
  (e.privileged ? privilegedRadio : ordinaryRadio)->setChecked(true);
  phoneEdit->setText(e.phone);
  memoEdit->setPlainText(e.memo);
  waiveLoginCheckBox->setChecked(e.waiveLogin);
  changePasswordCheckBox->setChecked(e.changePassword);
  showPasswordBoxes();
  showSignature();
}

// The tip and the two new-password rows are shown alternately, never together.
void OperatorDialog::showPasswordBoxes() {
  const bool changing = changePasswordCheckBox->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(newPasswordLabel), static_cast<QWidget*>(confirmPasswordLabel),
                     static_cast<QWidget*>(newPasswordEdit), static_cast<QWidget*>(confirmPasswordEdit)})
    w->setVisible(changing);
  passwordTipLabel->setVisible(!changing);
}

// The StoredPassword cell is always left empty, and the picture column shows only a marker.
// selectRow highlights the first row without emitting cellClicked, so the editor is not filled
// from it.
void OperatorDialog::showGrid() {
  const auto& rows = controller_.rows();
  operatorGrid->setRowCount(rows.size());
  for (int i = 0; i < rows.size(); ++i) {
    const OperatorGridRow& row = rows.at(i);
    const QString cells[] = {QString(), QString::number(row.id), row.name, row.sex, QString(), row.level,
                             row.phone, row.memo, row.hasSignature ? QStringLiteral("(图片)") : QString()};
    for (int c = 0; c < 9; ++c) operatorGrid->setItem(i, c, new QTableWidgetItem(cells[c]));
  }
  if (!rows.isEmpty()) operatorGrid->selectRow(0);
}

// Example: a 400 x 90 picture fitted into the 200 x 90 stub becomes 200 x 45 and is drawn at (0,
// 22). The slash width is at least 1, so the repeat count never divides by zero. Rows are drawn
// every 10 pixels down to the stub's full height.
void OperatorDialog::showSignature() {
  // The stub: the picture fitted in, overlaid with rows of "/" so that a
  // screenshot of the dialog is no usable signature.
  QPixmap stub(signaturePicture->size());
  stub.fill(Qt::white);
  QPainter painter(&stub);
  const QImage& picture = controller_.signature();
  if (controller_.signatureHeld() && !picture.isNull()) {
    const QImage fitted = picture.scaled(stub.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((stub.width() - fitted.width()) / 2, (stub.height() - fitted.height()) / 2, fitted);
  }
  const int slash = qMax(1, painter.fontMetrics().horizontalAdvance(QLatin1Char('/')));
  const QString row(stub.width() / slash, QLatin1Char('/'));
  painter.setPen(Qt::gray);
  for (int y = 0; y <= stub.height(); y += 10) painter.drawText(0, y + painter.fontMetrics().ascent(), row);
  painter.end();
  signaturePicture->setPixmap(stub);
}

// The grid is refreshed whether or not the save succeeded. Only the level radio and the waiver box
// are reset from the editor, since save may have turned e.privileged back on, and the typed
// passwords stay for another try.
void OperatorDialog::save() {
  readEditor();
  const bool saved = controller_.save();
  showGrid();
  const OperatorEditor& e = controller_.editor();
  (e.privileged ? privilegedRadio : ordinaryRadio)->setChecked(true);
  waiveLoginCheckBox->setChecked(e.waiveLogin);
  showSignature();
  if (!saved) focusBoxAtFault();
}

// A refused save sends the user back to the box that needs another entry.
void OperatorDialog::focusBoxAtFault() {
  QLineEdit* box = nullptr;
  switch (controller_.boxAtFault()) {
    case EditorBox::None: return;
    case EditorBox::Name: box = nameEdit; break;
    case EditorBox::Password: box = passwordEdit; break;
    case EditorBox::NewPassword: box = newPasswordEdit; break;
    case EditorBox::ConfirmPassword: box = confirmPasswordEdit; break;
  }
  // Every EditorBox value other than None sets box, so it is not null here.
  box->setFocus(Qt::OtherFocusReason);
  if (controller_.selectBoxAtFault()) box->selectAll();
}

// On a refused or failed delete the boxes keep what was typed.
void OperatorDialog::deleteOperator() {
  readEditor();
  if (controller_.deleteOperator()) {
    showGrid();
    showEditor();
  }
}

// A double-click on the stub is consumed after choosing a picture. Every other event goes on to
// QDialog.
bool OperatorDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == signaturePicture && event->type() == QEvent::MouseButtonDblClick) {
    controller_.chooseSignature();
    showSignature();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The gradient is painted first, so QDialog's own painting comes on top of it.
void OperatorDialog::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintGradientColumns(painter, size());
  QDialog::paintEvent(event);
}

// When load fails, the controller has already told the user and the dialog is never shown.
void ShowOperatorDialog(const LoggedInOperator& loggedIn, QWidget* parent) {
  OperatorDialog dialog(loggedIn, DialogOwner(parent));
  if (dialog.loaded()) dialog.exec();
}

}  // namespace mh::admin
