// The login dialog: an operator list, a password box and the reason for the request.
#include "LoginDialog.h"

#include <algorithm>
#include <array>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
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
// From the top: the operator list at 1750 twips, the password box at 2280,
// the line above the buttons at 3000.
constexpr int kListTop = 117;
constexpr int kPasswordTop = 152;
constexpr int kSeparatorTop = 200;
// Inside the painted border and the light frame within it.
constexpr int kInset = 3;
// The labels' column begins here; the boxes follow it after kColumnGap.
constexpr int kLabelsLeft = 43;
constexpr int kColumnGap = 6;
constexpr int kButtonGap = 6;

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
  MakePasswordBox(*passwordEdit);

  newPasswordLabel = new QLabel(QStringLiteral("新密码(至少6位)："), this);
  newPasswordEdit = new QLineEdit(this);
  MakePasswordBox(*newPasswordEdit);
  confirmPasswordLabel = new QLabel(QStringLiteral("密码确认："), this);
  confirmPasswordEdit = new QLineEdit(this);
  MakePasswordBox(*confirmPasswordEdit);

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

  labels_ = {operatorLabel, passwordLabel, newPasswordLabel, confirmPasswordLabel};
  for (QLabel* label : labels_) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  buttonLine_ = buttonLine;

  connect(okButton, &QPushButton::clicked, this, &LoginDialog::confirm);
  connect(cancelButton, &QPushButton::clicked, this, &LoginDialog::reject);
  connect(operatorCombo, qOverload<int>(&QComboBox::activated), this, &LoginDialog::chooseOperator);

  if (parent) setWindowIcon(parent->window()->windowIcon());
  setFixedSize(kWidth, kHeight);
  showNewPasswordBoxes(false);
}

void LoginDialog::placeControls() {
  const int width = kWidth - 2 * kInset;
  bannerPicture->setGeometry(kInset, kInset, width, bannerPicture->sizeHint().height());

  // The label column is as wide as its widest label shown, the boxes as
  // wide as the widest box.
  const std::array<QWidget*, 4> boxes{operatorCombo, passwordEdit, newPasswordEdit, confirmPasswordEdit};
  int labelWidth = 0;
  int boxWidth = 0;
  int rowHeight = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (boxes[i]->isHidden()) continue;
    labelWidth = std::max(labelWidth, labels_[i]->sizeHint().width());
    boxWidth = std::max(boxWidth, boxes[i]->sizeHint().width());
    rowHeight = std::max({rowHeight, boxes[i]->sizeHint().height(), labels_[i]->sizeHint().height()});
  }
  const int boxLeft = kLabelsLeft + labelWidth + kColumnGap;
  // The list and the password box at their places; the two rows of a new
  // password, shown only at a first privileged login, close below them, the
  // reason, the line and the buttons then following as they fit.
  const bool newPassword = !newPasswordEdit->isHidden();
  int top = kListTop;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (boxes[i]->isHidden()) continue;
    if (boxes[i] == passwordEdit && !newPassword) top = kPasswordTop;
    labels_[i]->setGeometry(kLabelsLeft, top, labelWidth, rowHeight);
    boxes[i]->setGeometry(boxLeft, top, boxWidth, rowHeight);
    top += rowHeight + 1;
  }
  const int reasonHeight = reasonLabel->sizeHint().height();
  reasonLabel->setGeometry(kInset, top + 1, width, reasonHeight);
  const int lineTop = newPassword ? top + reasonHeight + 3 : kSeparatorTop;
  buttonLine_->setGeometry(kInset, lineTop, width, 1);

  // Side by side, centred below the line.
  const QSize ok = okButton->sizeHint();
  const QSize cancel = cancelButton->sizeHint();
  const int buttonsWidth = ok.width() + kButtonGap + cancel.width();
  const int buttonHeight = std::max(ok.height(), cancel.height());
  const int buttonsLeft = (kWidth - buttonsWidth) / 2;
  const int below = kHeight - kInset - (lineTop + 1);
  const int buttonsTop = lineTop + 1 + std::max(0, (below - buttonHeight) / 2);
  okButton->setGeometry(buttonsLeft, buttonsTop, ok.width(), buttonHeight);
  cancelButton->setGeometry(buttonsLeft + ok.width() + kButtonGap, buttonsTop, cancel.width(), buttonHeight);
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
  placeControls();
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
