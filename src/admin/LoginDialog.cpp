#include "LoginDialog.h"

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

#include "LoginController.h"
#include "common/Skin.h"
#include "platform/DialogPlacement.h"
#include "platform/WindowDrag.h"
#include "platform/PathRules.h"

namespace mh::admin {
namespace {

// 6375 x 3990 twips at 15 twips a pixel.
constexpr int kWidth = 425;
constexpr int kHeight = 266;
// The operator list stands 1750 twips from the top.
constexpr int kListTop = 117;
// Every typed character shows as "*".
const char* const kPasswordBoxStyle = "QLineEdit { lineedit-password-character: 42; }";

}  // namespace

LoginDialog::LoginDialog(LoginController& controller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), controller_(controller) {
  setObjectName(QStringLiteral("LoginDialog"));
  setModal(true);
  WindowDrag::install(this);

  PicLogin = new QLabel(this);
  PicLogin->setAlignment(Qt::AlignCenter);
  const QString header = SkinFile(QStringLiteral("login.jpg"));
  QPixmap picture(header);
  if (!picture.isNull()) PicLogin->setPixmap(picture.scaledToWidth(kWidth, Qt::SmoothTransformation));

  auto* Label1 = new QLabel(QStringLiteral("用户名："), this);
  Combo1 = new QComboBox(this);
  Combo1->setEditable(false);
  Combo1->addItems(controller_.operators());
  Combo1->setCurrentIndex(controller_.selectedIndex());

  auto* Label2 = new QLabel(QStringLiteral("密码："), this);
  TxtPSD = new QLineEdit(this);
  TxtPSD->setEchoMode(QLineEdit::Password);
  TxtPSD->setStyleSheet(QString::fromLatin1(kPasswordBoxStyle));

  lblPSD1 = new QLabel(QStringLiteral("新密码(至少6位)："), this);
  TxtPSD1 = new QLineEdit(this);
  TxtPSD1->setEchoMode(QLineEdit::Password);
  TxtPSD1->setStyleSheet(QString::fromLatin1(kPasswordBoxStyle));
  lblPSD2 = new QLabel(QStringLiteral("密码确认："), this);
  TxtPSD2 = new QLineEdit(this);
  TxtPSD2->setEchoMode(QLineEdit::Password);
  TxtPSD2->setStyleSheet(QString::fromLatin1(kPasswordBoxStyle));

  lblLoginTip = new QLabel(controller_.reason().isEmpty() ? QStringLiteral("*登录") : controller_.reason(), this);
  lblLoginTip->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblLoginTip->setContentsMargins(0, 0, 12, 0);
  lblLoginTip->setStyleSheet(QStringLiteral("color: rgb(64,64,64);"));

  auto* Line1 = new QFrame(this);
  Line1->setFrameShape(QFrame::HLine);
  Line1->setStyleSheet(QStringLiteral("color: grey;"));

  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command2 = new QPushButton(QStringLiteral("取消"), this);
  Command1->setDefault(true);

  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0, Qt::AlignRight);
  fields->addWidget(Combo1, 0, 1);
  fields->addWidget(Label2, 1, 0, Qt::AlignRight);
  fields->addWidget(TxtPSD, 1, 1);
  fields->addWidget(lblPSD1, 2, 0, Qt::AlignRight);
  fields->addWidget(TxtPSD1, 2, 1);
  fields->addWidget(lblPSD2, 3, 0, Qt::AlignRight);
  fields->addWidget(TxtPSD2, 3, 1);
  fields->setColumnStretch(2, 1);
  // Left of centre, clear of the window edge.
  fields->setContentsMargins(40, 0, 0, 0);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 8);
  layout->addWidget(PicLogin);
  const int below = kListTop - layout->contentsMargins().top() - PicLogin->sizeHint().height() -
                    2 * layout->spacing();
  if (below > 0) layout->addSpacing(below);
  layout->addLayout(fields);
  layout->addWidget(lblLoginTip);
  layout->addStretch();
  layout->addWidget(Line1);
  layout->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, &LoginDialog::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &LoginDialog::Command2_Click);
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, &LoginDialog::Combo1_Click);

  if (parent) setWindowIcon(parent->window()->windowIcon());
  showNewPasswordBoxes(false);
  setFixedWidth(kWidth);
  setMinimumHeight(kHeight);
}

void LoginDialog::showNewPasswordBoxes(bool visible) {
  lblPSD1->setVisible(visible);
  TxtPSD1->setVisible(visible);
  lblPSD2->setVisible(visible);
  TxtPSD2->setVisible(visible);
  TxtPSD1->clear();
  TxtPSD2->clear();
  TxtPSD->setEnabled(!visible);
  Combo1->setEnabled(!visible);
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

void LoginDialog::Command1_Click() {
  if (controller_.awaitingNewPassword()) {
    const auto step = controller_.changeInitialPassword(TxtPSD1->text(), TxtPSD2->text());
    if (step == LoginController::Step::Verified) {
      TxtPSD->clear();
      showNewPasswordBoxes(false);
      accept();
    } else {
      focusPassword(TxtPSD1);
    }
    return;
  }
  const auto step = controller_.confirm(TxtPSD->text());
  switch (step) {
    case LoginController::Step::Verified:
      TxtPSD->clear();
      accept();
      break;
    case LoginController::Step::NewPasswordNeeded:
      TxtPSD->clear();
      showNewPasswordBoxes(true);
      TxtPSD1->setFocus();
      break;
    case LoginController::Step::Refused:
      focusPassword(TxtPSD);
      break;
  }
}

void LoginDialog::Command2_Click() { reject(); }

void LoginDialog::reject() {
  TxtPSD->clear();
  TxtPSD1->clear();
  TxtPSD2->clear();
  controller_.cancel();
  QDialog::reject();
}

void LoginDialog::Combo1_Click(int index) {
  controller_.select(index);
  TxtPSD->clear();
  showNewPasswordBoxes(false);
  TxtPSD->setFocus();
}

void LoginDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // The frame one pixel inside the window edge of a borderless dialog.
  QPainter painter(this);
  painter.setPen(QColor(230, 240, 250));
  painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void LoginDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  TxtPSD->setFocus();
}

}  // namespace mh::admin
