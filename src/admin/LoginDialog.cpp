// The login dialog: an operator list, a password box and the reason for the request.
#include "LoginDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include "LoginController.h"
#include "common/Skin.h"
#include "platform/DialogPlacement.h"
#include "platform/PasswordCharacter.h"
#include "platform/TextColour.h"
#include "platform/WindowDrag.h"
#include "platform/PathRules.h"

namespace mh::admin {
namespace {

// 6375 x 3990 twips at 15 twips a pixel.
constexpr int kWidth = 425;
constexpr int kHeight = 266;
// The operator list stands 1750 twips from the top.
constexpr int kListTop = 117;
// Every typed character shows as this.
constexpr QChar kPasswordCharacter = u'*';

}  // namespace

LoginDialog::LoginDialog(LoginController& controller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), controller_(controller) {
  DialogPlacement::openCentredOnScreen(this);
  setObjectName(QStringLiteral("LoginDialog"));
  setModal(true);
  WindowDrag::install(this);

  bannerPicture = new QLabel(this);
  bannerPicture->setAlignment(Qt::AlignCenter);
  const QString header = SkinFile(QStringLiteral("login.jpg"));
  QPixmap picture(header);
  if (!picture.isNull()) bannerPicture->setPixmap(picture.scaledToWidth(kWidth, Qt::SmoothTransformation));

  auto* operatorLabel = new QLabel(QStringLiteral("用户名："), this);
  operatorCombo = new QComboBox(this);
  operatorCombo->setEditable(false);
  operatorCombo->addItems(controller_.operators());
  operatorCombo->setCurrentIndex(controller_.selectedIndex());

  auto* passwordLabel = new QLabel(QStringLiteral("密码："), this);
  passwordEdit = new QLineEdit(this);
  passwordEdit->setEchoMode(QLineEdit::Password);
  ShowPasswordCharacterAs(*passwordEdit, kPasswordCharacter);

  newPasswordLabel = new QLabel(QStringLiteral("新密码(至少6位)："), this);
  newPasswordEdit = new QLineEdit(this);
  newPasswordEdit->setEchoMode(QLineEdit::Password);
  ShowPasswordCharacterAs(*newPasswordEdit, kPasswordCharacter);
  confirmPasswordLabel = new QLabel(QStringLiteral("密码确认："), this);
  confirmPasswordEdit = new QLineEdit(this);
  confirmPasswordEdit->setEchoMode(QLineEdit::Password);
  ShowPasswordCharacterAs(*confirmPasswordEdit, kPasswordCharacter);

  reasonLabel = new QLabel(controller_.reason().isEmpty() ? QStringLiteral("*登录") : controller_.reason(), this);
  reasonLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  reasonLabel->setContentsMargins(0, 0, 12, 0);
  SetTextColour(*reasonLabel, QColor(64, 64, 64));

  auto* buttonLine = new QFrame(this);
  buttonLine->setFrameShape(QFrame::HLine);
  SetTextColour(*buttonLine, QColor(128, 128, 128));

  okButton = new QPushButton(QStringLiteral("确定"), this);
  cancelButton = new QPushButton(QStringLiteral("取消"), this);
  okButton->setDefault(true);

  auto* fields = fields_ = new QGridLayout;
  fields->addWidget(operatorLabel, 0, 0, Qt::AlignRight);
  fields->addWidget(operatorCombo, 0, 1);
  fields->addWidget(passwordLabel, 1, 0, Qt::AlignRight);
  fields->addWidget(passwordEdit, 1, 1);
  fields->addWidget(newPasswordLabel, 2, 0, Qt::AlignRight);
  fields->addWidget(newPasswordEdit, 2, 1);
  fields->addWidget(confirmPasswordLabel, 3, 0, Qt::AlignRight);
  fields->addWidget(confirmPasswordEdit, 3, 1);
  fields->setColumnStretch(2, 1);
  // Left of centre, clear of the window edge.
  fields->setContentsMargins(40, 0, 0, 0);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  rows_ = layout;
  // Clear of the painted border and the frame just inside it.
  layout->setContentsMargins(3, 3, 3, 8);
  layout->addWidget(bannerPicture);
  bannerGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  layout->addSpacerItem(bannerGap_);
  layout->addLayout(fields);
  layout->addWidget(reasonLabel);
  layout->addStretch();
  layout->addWidget(buttonLine);
  layout->addLayout(buttons);

  connect(okButton, &QPushButton::clicked, this, &LoginDialog::confirm);
  connect(cancelButton, &QPushButton::clicked, this, &LoginDialog::reject);
  connect(operatorCombo, qOverload<int>(&QComboBox::activated), this, &LoginDialog::chooseOperator);

  if (parent) setWindowIcon(parent->window()->windowIcon());
  showNewPasswordBoxes(false);
  setFixedWidth(kWidth);
  setMinimumHeight(kHeight);
}

void LoginDialog::showNewPasswordBoxes(bool visible) {
  newPasswordLabel->setVisible(visible);
  newPasswordEdit->setVisible(visible);
  confirmPasswordLabel->setVisible(visible);
  confirmPasswordEdit->setVisible(visible);
  newPasswordEdit->clear();
  confirmPasswordEdit->clear();
  passwordEdit->setEnabled(!visible);
  operatorCombo->setEnabled(!visible);
  // Four rows of boxes fit the dialog's fixed 6375 x 3990 twips only set
  // closer together; a larger desktop font may still need a taller box.
  fields_->setVerticalSpacing(visible ? 1 : -1);
  rows_->setSpacing(visible ? 2 : -1);
  // The gap keeps the list at its place; a box layout puts no spacing
  // between a spacer and the next item.
  const int below = kListTop - rows_->contentsMargins().top() - bannerPicture->sizeHint().height() -
                    rows_->spacing();
  bannerGap_->changeSize(0, std::max(below, 0), QSizePolicy::Minimum, QSizePolicy::Fixed);
  rows_->invalidate();
  if (!isVisible()) {
    adjustSize();
    return;
  }
  // Grown or shrunk on the screen, the box keeps its centre; Qt is first told
  // where the window manager really put it, or it would resize from a corner
  // it only assumed.
  DialogPlacement::syncPosition(this);
  const QPoint centre = geometry().center();
  adjustSize();
  move(centre - QPoint((width() - 1) / 2, (height() - 1) / 2));
}

void LoginDialog::focusPassword(QLineEdit* box) {
  box->selectAll();
  box->setFocus();
}

void LoginDialog::confirm() {
  if (controller_.awaitingNewPassword()) {
    const auto step = controller_.changeInitialPassword(newPasswordEdit->text(), confirmPasswordEdit->text());
    if (step == LoginController::Step::Verified) {
      passwordEdit->clear();
      showNewPasswordBoxes(false);
      accept();
    } else {
      focusPassword(newPasswordEdit);
    }
    return;
  }
  const auto step = controller_.confirm(passwordEdit->text());
  switch (step) {
    case LoginController::Step::Verified:
      passwordEdit->clear();
      accept();
      break;
    case LoginController::Step::NewPasswordNeeded:
      passwordEdit->clear();
      showNewPasswordBoxes(true);
      newPasswordEdit->setFocus();
      break;
    case LoginController::Step::Refused:
      focusPassword(passwordEdit);
      break;
  }
}

void LoginDialog::reject() {
  passwordEdit->clear();
  newPasswordEdit->clear();
  confirmPasswordEdit->clear();
  controller_.cancel();
  QDialog::reject();
}

void LoginDialog::chooseOperator(int index) {
  controller_.select(index);
  passwordEdit->clear();
  showNewPasswordBoxes(false);
  passwordEdit->setFocus();
}

void LoginDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  // A fixed dialog border around a window without a title bar: the window
  // manager gives such a window no frame, so the dialog draws its own.
  qDrawShadePanel(&painter, rect(), palette(), false, 2);
  // The light frame just inside that border.
  painter.setPen(QColor(230, 240, 250));
  painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

void LoginDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  passwordEdit->setFocus();
}

}  // namespace mh::admin
