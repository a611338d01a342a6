// "设置基准": the reference block for equal widths or heights.
#include "AlignReferenceDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "AlignReferenceController.h"

namespace mh {

// Fixed-size frame with a title and a close box only.
AlignReferenceDialog::AlignReferenceDialog(AlignReferenceController& controller, QWidget* parent)
    // A fixed border with the close box only: no minimise or maximise button.
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      controller_(controller) {
  setObjectName(QStringLiteral("AlignReferenceDialog"));
  setWindowTitle(QStringLiteral("设置基准"));
  // The icon is taken from the parent's top-level window.
  if (parent) setWindowIcon(parent->window()->windowIcon());

  referenceGroup = new QGroupBox(this);
  referenceGroup->setObjectName(QStringLiteral("referenceGroup"));
  referenceGroup->setGeometry(8, 4, 224, 74);
  referenceLabel = new QLabel(QStringLiteral("以谁为基准:"), referenceGroup);
  referenceLabel->setObjectName(QStringLiteral("referenceLabel"));
  referenceLabel->setGeometry(10, 14, 80, 22);
  referenceCombo = new QComboBox(referenceGroup);
  referenceCombo->setObjectName(QStringLiteral("referenceCombo"));
  referenceCombo->setGeometry(92, 14, 120, 22);
  // The combo shows the controller's items and choice (-1 on an empty list), and the size label
  // its text, so view and controller start in agreement.
  referenceCombo->addItems(controller_.items());
  referenceCombo->setCurrentIndex(controller_.chosenIndex());
  sizeLabel = new QLabel(controller_.sizeText(), referenceGroup);
  sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
  sizeLabel->setGeometry(10, 44, 202, 22);
  okButton = new QPushButton(QStringLiteral("确定"), this);
  okButton->setObjectName(QStringLiteral("okButton"));
  okButton->setGeometry(80, 86, 80, 26);
  setFixedSize(240, 120);

  // activated fires only on the user's choice, so the setCurrentIndex above does not call choose
  // again.
  connect(referenceCombo, &QComboBox::activated, this, &AlignReferenceDialog::referenceChosen);
  connect(okButton, &QPushButton::clicked, this, &AlignReferenceDialog::okClicked);

  // Centred on the primary screen's free area, not on the parent.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void AlignReferenceDialog::referenceChosen(int index) {
  // choose recomputes the size text, which the label then reads back.
  controller_.choose(index);
  sizeLabel->setText(controller_.sizeText());
}

void AlignReferenceDialog::okClicked() {
  // The answer is set before accept, so it is ready when exec returns.
  controller_.confirm();
  accept();
}

// Escape and the close box both end here, leaving the answer at 0.
void AlignReferenceDialog::reject() {
  controller_.cancel();
  QDialog::reject();
}

}  // namespace mh
