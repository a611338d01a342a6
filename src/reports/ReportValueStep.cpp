// Step 3 of the report wizard ("报表制作向导 之 3/3"): the number blocks to aggregate and the function(s).
#include "ReportValueStep.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ReportExamplePicture.h"
#include "platform/Dialogs.h"

namespace mh::reports {

namespace {

// Shows a warning box with a single Ok button over the given parent; every check in this step
// reports its failure through it.
void warn(const QString& text, QWidget* parent) {
  Dialogs::instance().message(text, QString(), Dialogs::Icon::Warning, Dialogs::Buttons::Ok, parent);
}

}  // namespace

// Both lists hold the same entries: valueList_ takes one selected block for a cross-tab report,
// valueTickList_ takes any number of ticked blocks for a grouped one, and activate shows only the
// one that fits the mode.
ReportValueStep::ReportValueStep(const BillTemplate& bill, QWidget* parent)
    : ReportWizardStep(3, QStringLiteral("ReportValueStep"), parent) {
  auto* layout = new QVBoxLayout(this);
  makeHeadline(*layout);
  auto* hint = new QLabel(QStringLiteral("(3)选择欲进行计算的数据字块，实际工作中如“数量”或“金额”等"), this);
  hint->setWordWrap(true);
  writeInWhite(*hint);
  layout->addWidget(hint);
  auto* middle = new QHBoxLayout;
  middle->addWidget(new ReportExamplePicture(ReportExamplePicture::Marked::Values, this), 0, Qt::AlignTop);
  auto* left = new QVBoxLayout;
  auto* valuesCaption = new QLabel(QStringLiteral("统计项目："), this);
  writeInWhite(*valuesCaption);
  left->addWidget(valuesCaption);
  valueList_ = new QListWidget(this);
  valueList_->setObjectName(QStringLiteral("valueList"));
  valueTickList_ = new QListWidget(this);
  valueTickList_->setObjectName(QStringLiteral("valueTickList"));
  left->addWidget(valueList_);
  left->addWidget(valueTickList_);
  middle->addLayout(left, 1);
  // Blocks are numbered from 1 to count and only those whose role is Amount are listed. A block 4
  // with mnemonic "金额" becomes the entry "4.金额", and 4 is stored under Qt::UserRole in both lists,
  // so finish reads block numbers rather than row positions.
  for (int n = 1; n <= bill.count(); ++n) {
    if (bill.block(n).role() != StatisticRole::Amount) continue;
    const QString text = QString::number(n) + u'.' + bill.block(n).mnemonic;
    new QListWidgetItem(text, valueList_);
    auto* ticked = new QListWidgetItem(text, valueTickList_);
    ticked->setFlags(ticked->flags() | Qt::ItemIsUserCheckable);
    ticked->setCheckState(Qt::Unchecked);
    // The item last added to valueList_ is the one made just above, so it gets the same block
    // number as its ticked twin.
    valueList_->item(valueList_->count() - 1)->setData(Qt::UserRole, n);
    ticked->setData(Qt::UserRole, n);
  }

  functionCheckGroup_ = new QWidget(this);
  functionCheckGroup_->setObjectName(QStringLiteral("functionCheckGroup"));
  functionRadioGroup_ = new QWidget(this);
  functionRadioGroup_->setObjectName(QStringLiteral("functionRadioGroup"));
  auto* boxLayout = new QVBoxLayout(functionCheckGroup_);
  auto* optionLayout = new QVBoxLayout(functionRadioGroup_);
  // Each panel's caption is added before its buttons, so it stands above them.
  for (QWidget* panel : {functionCheckGroup_, functionRadioGroup_}) {
    auto* caption = new QLabel(QStringLiteral("统计方式："), panel);
    writeInWhite(*caption);
    panel->layout()->addWidget(caption);
  }
  // The group makes the radios exclusive, with ids 0 to 4 matching the index into
  // kReportFunctions; the check boxes have no group, so several functions can be ticked together.
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    functionCheckBoxes_[i] = new QCheckBox(FunctionChoiceCaption(kReportFunctions[i]), functionCheckGroup_);
    functionCheckBoxes_[i]->setObjectName(QStringLiteral("functionCheckBox%1").arg(i));
    writeInWhite(*functionCheckBoxes_[i]);
    boxLayout->addWidget(functionCheckBoxes_[i]);
    functionRadios_[i] = new QRadioButton(FunctionChoiceCaption(kReportFunctions[i]), functionRadioGroup_);
    functionRadios_[i]->setObjectName(QStringLiteral("functionRadio%1").arg(i));
    writeInWhite(*functionRadios_[i]);
    group->addButton(functionRadios_[i], i);
    optionLayout->addWidget(functionRadios_[i]);
    // The index is captured by value, so each box reports its own position to functionBoxToggled.
    connect(functionCheckBoxes_[i], &QCheckBox::toggled, this, [this, i](bool on) { functionBoxToggled(i, on); });
  }
  // Sum starts checked in both panels, so a function is already chosen even if the user changes
  // nothing.
  const int sum = FunctionIndex(AggregateFunction::Sum);
  functionCheckBoxes_[sum]->setChecked(true);
  functionRadios_[sum]->setChecked(true);
  middle->addWidget(functionCheckGroup_);
  middle->addWidget(functionRadioGroup_);
  layout->addLayout(middle, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  back_ = new QPushButton(QStringLiteral("上一步"), this);
  back_->setObjectName(QStringLiteral("backButton"));
  finish_ = new QPushButton(QStringLiteral("完成！"), this);
  finish_->setObjectName(QStringLiteral("finishButton"));
  // Finish stays disabled until an entry of either list is clicked, or until activate restores a
  // previous single block; finish still checks the choices itself.
  finish_->setEnabled(false);
  cancel_ = new QPushButton(QStringLiteral("放弃"), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  buttons->addWidget(back_);
  buttons->addWidget(finish_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  connect(valueList_, &QListWidget::itemClicked, this, [this] { finish_->setEnabled(true); });
  connect(valueTickList_, &QListWidget::itemClicked, this, [this] { finish_->setEnabled(true); });
  connect(valueTickList_, &QListWidget::itemChanged, this, [this] { valueTicksChanged(); });
  connect(back_, &QPushButton::clicked, this, [this] { leave(ReportStepResult::Back); });
  connect(cancel_, &QPushButton::clicked, this, [this] { leave(ReportStepResult::Cancel); });
  // finish works on fields_, the scheme copied in activate. When it returns nullopt its warning
  // has already been shown and nothing is emitted.
  connect(finish_, &QPushButton::clicked, this, [this] {
    if (const std::optional<ReportScheme> scheme = finish(fields_)) emit finished(*scheme);
  });
}

bool ReportValueStep::hasValueBlocks() const { return valueList_->count() > 0; }

void ReportValueStep::activate(const ReportScheme& previous) {
  // The previous scheme is kept whole so finish can carry its other fields into the new scheme.
  fields_ = previous;
  crossTab_ = previous.isCrossTab();
  for (QCheckBox* box : functionCheckBoxes_) box->setEnabled(true);
  // An index of -1 means the previous scheme had no value blocks, so its function is not taken
  // over.
  const int index = previous.valueBlocks.isEmpty() ? -1 : FunctionIndex(previous.function);
  if (!crossTab_) {
    if (index >= 0) functionCheckBoxes_[index]->setChecked(true);
    // Extra functions are restored only when exactly one value is ticked, since several functions
    // are allowed only with a single block. Checking these boxes runs through functionBoxToggled.
    if (tickedValues() == 1)
      for (AggregateFunction f : previous.extraFunctions) functionCheckBoxes_[FunctionIndex(f)]->setChecked(true);
  } else if (index >= 0) {
    functionRadios_[index]->setChecked(true);
  }
  // Exactly one list and one function panel are visible: a cross-tab report shows the radios with
  // the single-selection list, a grouped one shows the check boxes with the ticked list.
  functionCheckGroup_->setVisible(!crossTab_);
  functionRadioGroup_->setVisible(crossTab_);
  valueTickList_->setVisible(!crossTab_);
  valueList_->setVisible(crossTab_);
  // Only a previous scheme with exactly one block is restored, and only as the current row of
  // valueList_.
  if (previous.valueBlocks.size() == 1)
    for (int i = 0; i < valueList_->count(); ++i)
      if (valueList_->item(i)->data(Qt::UserRole).toInt() == previous.valueBlocks[0]) {
        valueList_->setCurrentRow(i);
        finish_->setEnabled(true);
      }
}

int ReportValueStep::tickedValues() const {
  int n = 0;
  // Each checked entry adds 1, because the comparison converts to 0 or 1.
  for (int i = 0; i < valueTickList_->count(); ++i) n += valueTickList_->item(i)->checkState() == Qt::Checked;
  return n;
}

int ReportValueStep::tickedFunctions() const {
  int n = 0;
  for (QCheckBox* box : functionCheckBoxes_) n += box->isChecked();
  return n;
}

void ReportValueStep::functionBoxToggled(int index, bool on) {
  // Unticking, or a tick made while fewer than two values or two functions are chosen, passes. For
  // example, with two values ticked and Sum checked, ticking Count makes two functions, so Count
  // is unticked again. undoing_ makes the nested toggled(false) call return at once.
  if (undoing_ || !on || tickedValues() < 2 || tickedFunctions() < 2) return;
  undoing_ = true;
  functionCheckBoxes_[index]->setChecked(false);
  undoing_ = false;
  warn(QStringLiteral("【统计项目】选择多个时，【统计方式】只能选一个！"), this);
}

// Runs on every itemChanged of the ticked list. It only warns and leaves the ticks as they are;
// finish then keeps only the first checked function when several values are ticked.
void ReportValueStep::valueTicksChanged() {
  const int values = tickedValues(), functions = tickedFunctions();
  if (values < 2 || functions < 2) return;
  warn(QStringLiteral(
           "【统计方式】选择多项时，【统计项目】只能选一项，或\n【统计项目】选择多项时，【统计方式】只能选一项。"
           "\n\n您当前的选择是【统计项目】%1项、【统计方式】%2项。\n")
           .arg(values)
           .arg(functions),
       this);
}

std::optional<ReportScheme> ReportValueStep::finish(const ReportScheme& fields) {
  if (valueList_->count() == 0) {
    warn(QStringLiteral(
             "没有可统计的数字型字块！\n\n原因是：您在新建字块时没有指定“字块属性-统计方式”为“2.数量/金额依据”"
             "\n    至少要指定一次。"),
         this);
    return std::nullopt;
  }
  ReportScheme scheme = fields;
  // Extra functions, value blocks and captions from the previous scheme are cleared, so the result
  // holds only this step's choice.
  scheme.extraFunctions.clear();
  scheme.valueBlocks.clear();
  scheme.captions.clear();
  if (!fields.isCrossTab()) {
    int main = -1;
    // main becomes the lowest-index checked box, and the loop stops as soon as one is found.
    for (int i = 0; i < 5 && main < 0; ++i)
      if (functionCheckBoxes_[i]->isChecked()) main = i;
    if (main < 0) {
      // Sum is checked again so the next attempt already has a function.
      functionCheckBoxes_[FunctionIndex(AggregateFunction::Sum)]->setChecked(true);
      warn(QStringLiteral("至少要选择一种【统计方式】。"), this);
      return std::nullopt;
    }
    for (int i = 0; i < valueTickList_->count(); ++i)
      if (valueTickList_->item(i)->checkState() == Qt::Checked)
        scheme.valueBlocks.push_back(valueTickList_->item(i)->data(Qt::UserRole).toInt());
    if (scheme.valueBlocks.isEmpty()) {
      warn(QStringLiteral("至少选择一个【统计项目】。"), this);
      return std::nullopt;
    }
    scheme.function = kReportFunctions[main];
    // Extras are the checked boxes after main, in box order, and are kept only when a single block
    // is chosen.
    if (scheme.valueBlocks.size() == 1)
      for (int i = main + 1; i < 5; ++i)
        if (functionCheckBoxes_[i]->isChecked()) scheme.extraFunctions.push_back(kReportFunctions[i]);
    return scheme;
  }
  const QListWidgetItem* chosen = valueList_->currentItem();
  // A current item can exist without being selected, so both conditions must hold before a block
  // counts as chosen.
  if (!chosen || !chosen->isSelected()) {
    warn(QStringLiteral("至少选择一个【统计项目】。"), this);
    return std::nullopt;
  }
  // option falls back to 4 when no radio is checked; otherwise the loop leaves it on the checked
  // radio.
  int option = 4;
  for (int i = 0; i < 5; ++i)
    if (functionRadios_[i]->isChecked()) option = i;
  scheme.function = kReportFunctions[option];
  scheme.valueBlocks = {chosen->data(Qt::UserRole).toInt()};
  return scheme;
}

QStringList ReportValueStep::chosenMnemonics() const {
  QStringList out;
  // The mode comes from crossTab_, set by the last activate, and only the visible list is read.
  if (crossTab_) {
    if (valueList_->currentItem() && valueList_->currentItem()->isSelected()) out << mnemonicOfEntry(valueList_->currentItem());
    return out;
  }
  for (int i = 0; i < valueTickList_->count(); ++i)
    if (valueTickList_->item(i)->checkState() == Qt::Checked) out << mnemonicOfEntry(valueTickList_->item(i));
  return out;
}

}  // namespace mh::reports
