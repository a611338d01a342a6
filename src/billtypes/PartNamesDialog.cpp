// The part-name editor: six boxes for the names of a multi-part bill and three buttons that settle the result.
#include "PartNamesDialog.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Gradients.h"
#include "platform/WindowDrag.h"
#include "platform/DialogPlacement.h"

namespace mh::billtypes {

// editor_ is a reference; the boxes take the editor's texts and enabled flags once, here, and
// later changes to the editor are not shown.
PartNamesDialog::PartNamesDialog(PartNameEditor& editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), editor_(editor) {
  DialogPlacement::openCentredOnScreen(this);
  setObjectName(QStringLiteral("PartNamesDialog"));
  setModal(true);
  WindowDrag::install(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < kMaxParts; ++i) {
    partLabels[i] = new QLabel(QStringLiteral("联次%1:").arg(i + 1), this);
    partLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    partNameEdits[i] = new QLineEdit(editor_.texts[i], this);
    partNameEdits[i]->setEnabled(editor_.enabled[i]);
    // Every box is filtered, so Enter is handled in any of the six boxes.
    partNameEdits[i]->installEventFilter(this);
    grid->addWidget(partLabels[i], i, 0);
    grid->addWidget(partNameEdits[i], i, 1);
  }
  auto* separatorLine = new QFrame(this);
  separatorLine->setFrameShape(QFrame::HLine);
  separatorLine->setStyleSheet(QStringLiteral("color: grey;"));
  confirmButton = new QPushButton(QStringLiteral("确定修改"), this);
  singlePartButton = new QPushButton(QStringLiteral("改为无联次"), this);
  keepButton = new QPushButton(QStringLiteral("不改变"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(confirmButton);
  buttons->addWidget(singlePartButton);
  buttons->addWidget(keepButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(separatorLine);
  layout->addLayout(buttons);
  connect(confirmButton, &QPushButton::clicked, this, &PartNamesDialog::confirm);
  connect(keepButton, &QPushButton::clicked, this, &PartNamesDialog::keep);
  connect(singlePartButton, &QPushButton::clicked, this, &PartNamesDialog::makeSinglePart);
  // 3735 x 3150 twips.
  setFixedSize(249, 210);
  if (parent) setWindowIcon(parent->window()->windowIcon());
}

// All six boxes are copied, disabled ones included, but editor_.confirm joins only the first box
// and the enabled run after it; with boxes 0 to 2 enabled and holding A, B, C the result is
// "A\r\nB\r\nC".
void PartNamesDialog::confirm() {
  for (int i = 0; i < kMaxParts; ++i) editor_.texts[i] = partNameEdits[i]->text();
  editor_.confirm();
  accept();
}

// All three buttons accept, so the caller learns the choice only from editor_.result, which keep
// leaves at its preset.
void PartNamesDialog::keep() {
  editor_.keep();
  accept();
}

void PartNamesDialog::makeSinglePart() {
  editor_.makeSinglePart();
  accept();
}

void PartNamesDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintGradientRows(painter, size());
}

bool PartNamesDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter in box i moves to box i+1 only when that box is enabled; with three boxes in use,
    // Enter in box 2 finds enabled[3] false and focus stays.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      for (int i = 0; i < kMaxParts; ++i) {
        if (watched != partNameEdits[i]) continue;
        const int next = editor_.nextBoxAfter(i);
        if (next >= 0) {
          partNameEdits[next]->setFocus();
          // The cursor goes to the end of the text with nothing selected.
          partNameEdits[next]->end(false);
        }
        return true;  // Enter never closes the editor
      }
    }
  }
  // Keys outside the six boxes, and every key other than Enter, pass on unchanged.
  return QDialog::eventFilter(watched, event);
}

}  // namespace mh::billtypes
