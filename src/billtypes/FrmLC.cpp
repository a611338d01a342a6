/*
 * Shows the part-name editor as a frameless modal dialog: one label and box per part, filled from
 * PartNameEditor's texts and enabled flags, then a separator and three buttons. Each button writes
 * its choice into the editor (confirm after copying every box back, keep, or make single part) and
 * then accepts, so the caller learns the choice from the editor rather than from the dialog's
 * result. Enter in a box moves to the box the editor names as next and never closes the dialog.
 */
#include "FrmLC.h"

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

namespace mh::billtypes {

FrmLC::FrmLC(PartNameEditor& editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), editor_(editor) {
  setObjectName(QStringLiteral("FrmLC"));
  setModal(true);
  WindowDrag::install(this);
  auto* grid = new QGridLayout;
  // kMaxParts rows, row i labelled with i+1, so the first box reads 联次1.
  for (int i = 0; i < kMaxParts; ++i) {
    lbl[i] = new QLabel(QStringLiteral("联次%1:").arg(i + 1), this);
    lbl[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Txt[i] = new QLineEdit(editor_.texts[i], this);
    Txt[i]->setEnabled(editor_.enabled[i]);
    // Every box gets the filter so Enter can be redirected per box.
    Txt[i]->installEventFilter(this);
    grid->addWidget(lbl[i], i, 0);
    grid->addWidget(Txt[i], i, 1);
  }
  auto* Line1 = new QFrame(this);
  Line1->setFrameShape(QFrame::HLine);
  Line1->setStyleSheet(QStringLiteral("color: grey;"));
  Command1 = new QPushButton(QStringLiteral("确定修改"), this);
  Command3 = new QPushButton(QStringLiteral("改为无联次"), this);
  Command2 = new QPushButton(QStringLiteral("不改变"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command3);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(Line1);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &FrmLC::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &FrmLC::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &FrmLC::Command3_Click);
  // 3735 x 3150 twips.
  setFixedSize(249, 210);
  if (parent) setWindowIcon(parent->window()->windowIcon());
}

void FrmLC::Command1_Click() {
  // Every box is copied back, disabled ones included, before confirm runs.
  for (int i = 0; i < kMaxParts; ++i) editor_.texts[i] = Txt[i]->text();
  editor_.confirm();
  accept();
}

void FrmLC::Command2_Click() {
  editor_.keep();
  accept();
}

void FrmLC::Command3_Click() {
  editor_.makeSinglePart();
  accept();
}

void FrmLC::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintGradientRows(painter, size());
}

// A negative nextBoxAfter means no box follows; the focus then stays put, and Enter is swallowed
// either way.
bool FrmLC::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      for (int i = 0; i < kMaxParts; ++i) {
        if (watched != Txt[i]) continue;
        const int next = editor_.nextBoxAfter(i);
        if (next >= 0) {
          Txt[next]->setFocus();
          // The cursor goes to the end of the box's text, without selecting it.
          Txt[next]->end(false);
        }
        return true;  // Enter never closes the editor
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace mh::billtypes
