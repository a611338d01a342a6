// Steps 1 and 2 of the report wizard: the block whose values become the rows ("报表制作向导 之 1/3") or the columns ("之 2/3",
// which may be skipped) of the report.
#include "ReportFieldStep.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReportExamplePicture.h"

namespace mh::reports {

namespace {

// A word-wrapped explanation label in white 宋体 10.5 pt.
QLabel* whiteLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: white;"));
  QFont song(QStringLiteral("宋体"));
  song.setPointSizeF(10.5);
  label->setFont(song);
  return label;
}

}  // namespace

ReportFieldStep::ReportFieldStep(int step, const BillTemplate& bill, QWidget* parent)
    : ReportWizardStep(step, step == 1 ? QStringLiteral("ReportRowStep") : QStringLiteral("ReportColumnStep"), parent) {
  auto* layout = new QVBoxLayout(this);
  // The base class's headline goes in first, above the picture and list.
  makeHeadline(*layout);
  // The example table on the left, the explanation and the list beside it.
  auto* body = new QHBoxLayout;
  auto* example = new ReportExamplePicture(
      step == 1 ? ReportExamplePicture::Marked::RowLabels : ReportExamplePicture::Marked::ColumnHeadings, this);
  body->addWidget(example, 0, Qt::AlignTop);
  auto* choice = new QVBoxLayout;
  choice->addWidget(
      whiteLabel(step == 1 ? QStringLiteral("(1)先选择欲放在左边即表格行的字块，实际工作中如“往来单位”或“摘要”等")
                           : QStringLiteral("(2)再选择欲放在上边即表格列的字块，实际工作中如“年度”等"),
                 this));
  auto* caption = new QLabel(step == 1 ? QStringLiteral("统计依据：") : QStringLiteral("请点击选择："), this);
  caption->setFrameShape(QFrame::Box);
  // The caption's background takes the example frame's colour, cyan on step 1 and magenta on step
  // 2, so the caption matches the framed part of the picture.
  caption->setStyleSheet(QStringLiteral("background: %1;").arg(example->frameColour().name()));
  choice->addWidget(caption);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("blockList"));
  choice->addWidget(list_, 1);
  body->addLayout(choice, 1);
  layout->addLayout(body, 1);
  // Blocks are numbered from 1. Amount blocks are not offered; each entry reads "n.mnemonic" and
  // carries its block number under Qt::UserRole, which chosenBlock and preselect read.
  for (int n = 1; n <= bill.count(); ++n) {
    if (bill.block(n).role() == StatisticRole::Amount) continue;
    auto* item = new QListWidgetItem(QString::number(n) + u'.' + bill.block(n).mnemonic, list_);
    item->setData(Qt::UserRole, n);
  }

  auto* buttons = new QHBoxLayout;
  // Only step 2 gets Skip and Back; on step 1 skip_ and back_ stay null, so skipButton() and
  // backButton() return nullptr there.
  if (step == 2) {
    auto* hint = new QLabel(QStringLiteral("也可以不指定（2）表列，直接"), this);
    hint->setStyleSheet(QStringLiteral("color: magenta;"));
    buttons->addWidget(hint);
    skip_ = new QPushButton(QStringLiteral("跳过本步骤"), this);
    skip_->setObjectName(QStringLiteral("skipButton"));
    buttons->addWidget(skip_);
    connect(skip_, &QPushButton::clicked, this, [this] { leave(ReportStepResult::Skip); });
  }
  buttons->addStretch();
  if (step == 2) {
    back_ = new QPushButton(QStringLiteral("上一步"), this);
    back_->setObjectName(QStringLiteral("backButton"));
    buttons->addWidget(back_);
    connect(back_, &QPushButton::clicked, this, [this] { leave(ReportStepResult::Back); });
  }
  next_ = new QPushButton(QStringLiteral("下一步"), this);
  next_->setObjectName(QStringLiteral("nextButton"));
  // Next starts disabled and is enabled only by clicking an entry or by preselect finding the
  // block.
  next_->setEnabled(false);
  cancel_ = new QPushButton(QStringLiteral("放弃"), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  buttons->addWidget(next_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(list_, &QListWidget::itemClicked, this, [this] { next_->setEnabled(list_->currentItem() != nullptr); });
  connect(next_, &QPushButton::clicked, this, [this] {
    // A current entry that is no longer selected makes chosenBlock 0, and then the click does
    // nothing.
    if (chosenBlock() != 0) leave(ReportStepResult::Next);
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { leave(ReportStepResult::Cancel); });
}

// The entry is found by the block number stored under Qt::UserRole; when no entry has it, the
// selection and Next are left as they were.
void ReportFieldStep::preselect(int block) {
  if (block == 0) return;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->data(Qt::UserRole).toInt() == block) {
      list_->setCurrentRow(i);
      next_->setEnabled(true);
      return;
    }
}

int ReportFieldStep::chosenBlock() const {
  const QListWidgetItem* item = list_->currentItem();
  // Both a current item and its selection are required, since a list can have a current item that
  // is not selected.
  return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

QString ReportFieldStep::chosenMnemonic() const {
  const QListWidgetItem* item = list_->currentItem();
  // Without a selected current entry the result is the empty string, the same rule chosenBlock
  // keeps.
  if (!item || !item->isSelected()) return QString();
  return mnemonicOfEntry(item);
}

}  // namespace mh::reports
