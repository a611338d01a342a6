#include "PageNumberDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "PageNumberController.h"

namespace mh::printing {

PageNumberDialog::PageNumberDialog(PageNumberController& controller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), controller_(controller) {
  setWindowTitle(QStringLiteral("连续页码"));
  setStyleSheet(QStringLiteral("QDialog { background: rgb(224, 224, 224); }"));
  auto* grid = new QGridLayout(this);
  auto* label2 = new QLabel(QStringLiteral("开始页码(如K00C0001):"), this);
  label2->setStyleSheet(QStringLiteral("color: blue;"));
  label2->setFont(QFont(QStringLiteral("宋体"), 10));
  startPageEdit = new QLineEdit(controller.text(), this);
  pageNumbersCheckBox = new QCheckBox(QStringLiteral("打印连续页码"), this);
  pageNumbersCheckBox->setChecked(controller.ticked());
  startPageEdit->setEnabled(controller.ticked());
  auto* note1 = new QLabel(QStringLiteral("注：1.适用于打印连续的号码，比如有1000张优惠券要打编号。"), this);
  auto* note2 = new QLabel(QStringLiteral("    2.开始页码从右往左必须是连续的数字。"), this);
  note1->setStyleSheet(QStringLiteral("color: gray;"));
  note2->setStyleSheet(QStringLiteral("color: gray;"));
  continueButton = new QPushButton(QStringLiteral("继续"), this);
  grid->addWidget(label2, 0, 0);
  grid->addWidget(startPageEdit, 0, 1);
  grid->addWidget(note1, 1, 0, 1, 2);
  grid->addWidget(note2, 2, 0, 1, 2);
  grid->addWidget(pageNumbersCheckBox, 3, 0);
  grid->addWidget(continueButton, 3, 1);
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
  if (controller_.confirm()) accept();
}

}  // namespace mh::printing
