/*
 * Shows the "设置基准" dialog over an AlignReferenceController. The combo box lists the controller's
 * items. Each choice is passed to choose, and the size label is read again. 确定 confirms, and any
 * other way of closing cancels. PresentAlignReference starts the controller with begin, then
 * either hands it to an installed presenter or runs this dialog modally.
 */
#include "FrmAlignWH.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "AlignReferenceController.h"

namespace mh {

FrmAlignWH::FrmAlignWH(AlignReferenceController& controller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      controller_(controller) {
  setObjectName(QStringLiteral("FrmAlignWH"));
  setWindowTitle(QStringLiteral("设置基准"));
  if (parent) setWindowIcon(parent->window()->windowIcon());

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(8, 4, 224, 74);
  Label1 = new QLabel(QStringLiteral("以谁为基准:"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(10, 14, 80, 22);
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setGeometry(92, 14, 120, 22);
  Combo1->addItems(controller_.items());
  Combo1->setCurrentIndex(controller_.chosenIndex());
  lbl = new QLabel(controller_.sizeText(), Frame1);
  lbl->setObjectName(QStringLiteral("lbl"));
  lbl->setGeometry(10, 44, 202, 22);
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(80, 86, 80, 26);
  // The geometry is fixed in pixels and is set before centring, so rect() already has the final
  // 240 by 120 size.
  setFixedSize(240, 120);

  connect(Combo1, &QComboBox::activated, this, &FrmAlignWH::Combo1_Click);
  connect(Command1, &QPushButton::clicked, this, &FrmAlignWH::Command1_Click);

  // The dialog is centred on the primary screen's free area; with no screen it stays where Qt puts
  // it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void FrmAlignWH::Combo1_Click(int index) {
  controller_.choose(index);
  lbl->setText(controller_.sizeText());
}

void FrmAlignWH::Command1_Click() {
  controller_.confirm();
  accept();
}

// The close box and Escape both come through reject, so each of them cancels the controller.
void FrmAlignWH::reject() {
  controller_.cancel();
  QDialog::reject();
}

namespace {
AlignReferencePresenter& installed() {
  // One presenter serves the whole process and is made on first use; it stays empty until
  // SetAlignReferencePresenter installs one.
  static AlignReferencePresenter presenter;
  return presenter;
}
}  // namespace

void PresentAlignReference(AlignReferenceController& controller, QWidget* owner) {
  controller.begin();
  // begin runs first either way, so an installed presenter always receives a controller that has
  // already started.
  if (installed()) {
    installed()(controller);
    return;
  }
  FrmAlignWH dialog(controller, owner);
  dialog.exec();
}

void SetAlignReferencePresenter(AlignReferencePresenter presenter) { installed() = std::move(presenter); }

}  // namespace mh
