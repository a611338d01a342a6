// The page-number dialog: a thin view over PageNumberController.
#include "PageNumberDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "PageNumberController.h"
#include "common/Gradients.h"
#include "common/Units.h"

namespace mh::printing {

PageNumberDialog::PageNumberDialog(PageNumberController& controller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), controller_(controller) {
  setWindowTitle(QStringLiteral("连续页码"));
  // Grey under the column gradient, whose first row it keeps.
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(224, 224, 224));
  setPalette(grey);
  KeepGradientColumns(*this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  // The texts stand in a grey frame.
  auto* textFrame = new QFrame(this);
  textFrame->setObjectName(QStringLiteral("textFrame"));
  textFrame->setStyleSheet(QStringLiteral("#textFrame { border: 1px solid rgb(128, 128, 128); }"));
  auto* texts = new QVBoxLayout(textFrame);
  texts->setContentsMargins(5, 4, 5, 4);
  texts->setSpacing(2);
  auto* label2 = new QLabel(QStringLiteral("开始页码(如K00C0001):"), this);
  label2->setStyleSheet(QStringLiteral("color: blue;"));
  QFont song(QStringLiteral("宋体"));
  song.setPointSizeF(10.5);
  label2->setFont(song);
  // Seeded before the textChanged connection, so seeding does not write back.
  startPageEdit = new QLineEdit(controller.text(), this);
  pageNumbersCheckBox = new QCheckBox(QStringLiteral("打印连续页码"), this);
  pageNumbersCheckBox->setChecked(controller.ticked());
  // The start number can be edited only while page numbers are ticked.
  startPageEdit->setEnabled(controller.ticked());
  auto* note1 = new QLabel(QStringLiteral("注：1.适用于打印连续的号码，比如有1000张优惠券要打编号。"), this);
  auto* note2 = new QLabel(QStringLiteral("    2.开始页码从右往左必须是连续的数字。"), this);
  // The window is narrower than a note: the notes wrap inside the frame.
  for (QLabel* note : {note1, note2}) {
    note->setStyleSheet(QStringLiteral("color: gray;"));
    note->setWordWrap(true);
  }
  continueButton = new QPushButton(QStringLiteral("继续"), this);
  texts->addWidget(label2);
  texts->addWidget(startPageEdit);
  texts->addWidget(note1);
  texts->addWidget(note2);
  layout->addWidget(textFrame);
  auto* row = new QHBoxLayout;
  row->addWidget(pageNumbersCheckBox);
  row->addStretch();
  row->addWidget(continueButton);
  layout->addLayout(row);
  layout->addStretch();
  // The window's inner area is 3960 x 2985 twips; the window manager's
  // frame comes around it.
  setFixedSize(twipsToPixelsX(3960), twipsToPixelsY(2985));
  // Ticking updates the controller at once. Turning it on puts the cursor after the last character
  // and the focus in the box, ready to type.
  connect(pageNumbersCheckBox, &QCheckBox::toggled, this, [this](bool on) {
    controller_.setTicked(on);
    startPageEdit->setEnabled(on);
    if (on) {
      startPageEdit->setCursorPosition(startPageEdit->text().size());
      startPageEdit->setFocus();
    }
  });
  connect(startPageEdit, &QLineEdit::textChanged, this, [this](const QString& t) { controller_.setText(t); });
  connect(continueButton, &QPushButton::clicked, this, &PageNumberDialog::continueClicked);
  startPageEdit->setFocus();
}

void PageNumberDialog::continueClicked() {
  // When confirm() refuses, it has already warned and the dialog stays open. Because reject() does
  // nothing, this is the only way the dialog closes.
  if (controller_.confirm()) accept();
}

}  // namespace mh::printing
