// The organisation dialog: the own organisation's names, addresses and logo.
#include "OrganisationDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Gradients.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"

namespace mh::admin {

// Frameless and modal, borrowing the icon of the parent's top-level window when there is a parent.
OrganisationDialog::OrganisationDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("OrganisationDialog"));
  setModal(true);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // 6750 x 4455 twips at 15 twips a pixel; it stays where it opens.
  setFixedSize(450, 297);

  // Indexed by OrganisationController::Field, so these five captions must keep that enum's order
  // and count.
  const char* const captions[] = {"单位名称(必填)", "英文或者简写：", "网址：", "地址：", "联系人及电话："};
  auto* fields = new QGridLayout;
  for (int f = 0; f < OrganisationController::FieldCount; ++f) {
    auto* label = new QLabel(QString::fromUtf8(captions[f]), this);
    fieldEdits[f] = new QLineEdit(this);
    if (f == OrganisationController::Name) {
      label->setStyleSheet(QStringLiteral("color: red;"));
      // The box alone: its menu keeps the usual colours.
      fieldEdits[f]->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    }
    // Address and Contact load empty, so their hint shows as the placeholder.
    fieldEdits[f]->setPlaceholderText(OrganisationController::hint(static_cast<OrganisationController::Field>(f)));
    fields->addWidget(label, f, 0, Qt::AlignRight);
    fields->addWidget(fieldEdits[f], f, 1);
    // textEdited fires only on user edits, so the setText calls after load do not echo back into
    // the controller.
    connect(fieldEdits[f], &QLineEdit::textEdited, this, [this, f](const QString& text) {
      controller_.setText(static_cast<OrganisationController::Field>(f), text);
    });
  }

  logoPicture = new QLabel(this);
  logoPicture->setFixedSize(80, 54);
  logoPicture->setToolTip(QStringLiteral("双击更换图形..."));
  // Lets eventFilter catch double-clicks on the picture and open the logo choice.
  logoPicture->installEventFilter(this);
  auto* logoSizeLabel = new QLabel(QStringLiteral("80*54像素"), this);
  logoPathEdit = new QLineEdit(this);
  // Shows the last chosen picture's path; it is filled by showLogo, never typed.
  logoPathEdit->setReadOnly(true);
  chooseLogoButton = new QToolButton(this);
  chooseLogoButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  chooseLogoButton->setToolTip(QStringLiteral("选择一幅图片作为您单位的LOGO..."));
  brandingCheckBox = new QCheckBox(QStringLiteral("用单位名称、简称和LOGO取代软件自的信息"), this);

  auto* logoColumn = new QVBoxLayout;
  logoColumn->addWidget(logoPicture);
  logoColumn->addWidget(logoSizeLabel);
  // The logo row has a grey frame of its own, like the one about the whole.
  logoFrame = new QFrame(this);
  logoFrame->setObjectName(QStringLiteral("logoFrame"));
  logoFrame->setStyleSheet(QStringLiteral("#logoFrame { border: 1px solid rgb(160, 160, 164); }"));
  auto* logoRow = new QHBoxLayout(logoFrame);
  logoRow->addLayout(logoColumn);
  auto* logoRight = new QVBoxLayout;
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(logoPathEdit);
  pathRow->addWidget(chooseLogoButton);
  logoRight->addLayout(pathRow);
  logoRight->addWidget(brandingCheckBox);
  logoRow->addLayout(logoRight);

  okButton = new QPushButton(QStringLiteral("确定(&O)"), this);
  cancelButton = new QPushButton(QStringLiteral("放弃(&A)"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(logoFrame);
  layout->addLayout(buttons);

  // The controller loads before the boxes are filled, and the signal connections come after, so
  // the initial setChecked does not call setBranding.
  controller_.load();
  for (int f = 0; f < OrganisationController::FieldCount; ++f)
    fieldEdits[f]->setText(controller_.text(static_cast<OrganisationController::Field>(f)));
  brandingCheckBox->setChecked(controller_.branding());
  showLogo();

  connect(brandingCheckBox, &QCheckBox::toggled, this, [this](bool on) { controller_.setBranding(on); });
  connect(chooseLogoButton, &QToolButton::clicked, this, &OrganisationDialog::chooseLogo);
  connect(okButton, &QPushButton::clicked, this, &OrganisationDialog::confirm);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void OrganisationDialog::showLogo() {
  QPixmap logo(controller_.shownLogo());
  // A missing file gives a null pixmap and clears the label; otherwise the picture is fitted to
  // 80*54 keeping its shape, so 160*100 becomes 80*50.
  logoPicture->setPixmap(logo.isNull() ? QPixmap() : logo.scaled(80, 54, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  logoPathEdit->setText(controller_.chosenPicture());
}

void OrganisationDialog::chooseLogo() {
  // The window keeps painting while the picture tool works, but takes no
  // second choice meanwhile.
  setEnabled(false);
  // Runs whether or not a picture is chosen; showLogo then redraws from whatever the controller
  // holds.
  controller_.chooseLogo();
  setEnabled(true);
  showLogo();
}

void OrganisationDialog::confirm() {
  // Stored so that ShowOrganisationDialog can read it after exec returns.
  branding_ = controller_.confirm();
  if (!branding_) {
    // A blank name keeps the dialog open and puts the cursor back in the name box.
    fieldEdits[OrganisationController::Name]->setFocus();
    return;
  }
  accept();
}

bool OrganisationDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == logoPicture && event->type() == QEvent::MouseButtonDblClick) {
    chooseLogo();
    // Consumes the double-click so the label does nothing further with it.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void OrganisationDialog::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Paints the gradient first, then a grey border inset 3 pixels from each edge, and only then
  // lets QDialog paint over them.
  PaintGradientRows(painter, size());
  painter.setPen(Qt::gray);
  painter.drawRect(rect().adjusted(3, 3, -4, -4));
  QDialog::paintEvent(event);
}

void OrganisationDialog::showEvent(QShowEvent* event) {
  // Focus is set after the base handler, each time the dialog is shown.
  QDialog::showEvent(event);
  fieldEdits[OrganisationController::Name]->setFocus();
}

void ShowOrganisationDialog(const std::function<void(const TitleBranding&)>& apply, QWidget* parent) {
  OrganisationDialog dialog(DialogOwner(parent));
  dialog.exec();
  // Cancelling leaves branding unset, so neither apply nor the message runs.
  if (!dialog.branding()) return;
  // apply may be empty; the success message still follows.
  if (apply) apply(*dialog.branding());
  dialogs().info(QStringLiteral("您所在单位的信息已经成功设置完成，您可以：\r\n"
                                "1.将您单位的信息在输入票据时按【功能键F4】快捷录入；"));
}

}  // namespace mh::admin
