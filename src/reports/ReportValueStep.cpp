#include "ReportValueStep.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Dialogs.h"

namespace mh::reports {

namespace {

void warn(const QString& text, QWidget* parent) {
  Dialogs::instance().message(text, QString(), Dialogs::Icon::Warning, Dialogs::Buttons::Ok, parent);
}

}  // namespace

ReportValueStep::ReportValueStep(const BillTemplate& bill, QWidget* parent)
    : ReportWizardStep(3, QStringLiteral("FrmReport2"),
                       QStringLiteral(" QLabel, QCheckBox, QRadioButton { color: white; }"), parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(makeHeadline());
  auto* hint = new QLabel(QStringLiteral("(3)选择欲进行计算的数据字块，实际工作中如“数量”或“金额”等"), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  auto* middle = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("统计项目："), this));
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_1_ = new QListWidget(this);
  list1_1_->setObjectName(QStringLiteral("List1_1"));
  left->addWidget(list1_);
  left->addWidget(list1_1_);
  middle->addLayout(left, 1);
  for (int n = 1; n <= bill.count(); ++n) {
    if (bill.block(n).role() != StatisticRole::Amount) continue;
    const QString text = QString::number(n) + u'.' + bill.block(n).mnemonic;
    new QListWidgetItem(text, list1_);
    auto* ticked = new QListWidgetItem(text, list1_1_);
    ticked->setFlags(ticked->flags() | Qt::ItemIsUserCheckable);
    ticked->setCheckState(Qt::Unchecked);
    list1_->item(list1_->count() - 1)->setData(Qt::UserRole, n);
    ticked->setData(Qt::UserRole, n);
  }

  boxes_ = new QWidget(this);
  boxes_->setObjectName(QStringLiteral("PicTJa"));
  options_ = new QWidget(this);
  options_->setObjectName(QStringLiteral("PicTJb"));
  auto* boxLayout = new QVBoxLayout(boxes_);
  auto* optionLayout = new QVBoxLayout(options_);
  boxLayout->addWidget(new QLabel(QStringLiteral("统计方式："), boxes_));
  optionLayout->addWidget(new QLabel(QStringLiteral("统计方式："), options_));
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    chk_[i] = new QCheckBox(FunctionChoiceCaption(kReportFunctions[i]), boxes_);
    chk_[i]->setObjectName(QStringLiteral("CHK%1").arg(i));
    boxLayout->addWidget(chk_[i]);
    op_[i] = new QRadioButton(FunctionChoiceCaption(kReportFunctions[i]), options_);
    op_[i]->setObjectName(QStringLiteral("OP%1").arg(i));
    group->addButton(op_[i], i);
    optionLayout->addWidget(op_[i]);
    connect(chk_[i], &QCheckBox::toggled, this, [this, i](bool on) { functionBoxToggled(i, on); });
  }
  chk_[4]->setChecked(true);
  op_[4]->setChecked(true);
  middle->addWidget(boxes_);
  middle->addWidget(options_);
  layout->addLayout(middle, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  back_ = new QPushButton(QStringLiteral("上一步"), this);
  back_->setObjectName(QStringLiteral("Command4"));
  finish_ = new QPushButton(QStringLiteral("完成！"), this);
  finish_->setObjectName(QStringLiteral("Command1"));
  finish_->setEnabled(false);
  cancel_ = new QPushButton(QStringLiteral("放弃"), this);
  cancel_->setObjectName(QStringLiteral("Command2"));
  buttons->addWidget(back_);
  buttons->addWidget(finish_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  connect(list1_, &QListWidget::itemClicked, this, [this] { finish_->setEnabled(true); });
  connect(list1_1_, &QListWidget::itemClicked, this, [this] { finish_->setEnabled(true); });
  connect(list1_1_, &QListWidget::itemChanged, this, [this] { valueTicksChanged(); });
  connect(back_, &QPushButton::clicked, this, [this] { leave(ReportStepResult::Back); });
  connect(cancel_, &QPushButton::clicked, this, [this] { leave(ReportStepResult::Cancel); });
  connect(finish_, &QPushButton::clicked, this, [this] {
    if (const std::optional<ReportScheme> scheme = finish(fields_)) emit finished(*scheme);
  });
}

bool ReportValueStep::hasValueBlocks() const { return list1_->count() > 0; }

void ReportValueStep::activate(const ReportScheme& previous) {
  fields_ = previous;
  crossTab_ = previous.isCrossTab();
  for (QCheckBox* box : chk_) box->setEnabled(true);
  const int index = previous.valueBlocks.isEmpty() ? -1 : FunctionIndex(previous.function);
  if (!crossTab_) {
    if (index >= 0) chk_[index]->setChecked(true);
    if (tickedValues() == 1)
      for (AggregateFunction f : previous.extraFunctions) chk_[FunctionIndex(f)]->setChecked(true);
  } else if (index >= 0) {
    op_[index]->setChecked(true);
  }
  boxes_->setVisible(!crossTab_);
  options_->setVisible(crossTab_);
  list1_1_->setVisible(!crossTab_);
  list1_->setVisible(crossTab_);
  if (previous.valueBlocks.size() == 1)
    for (int i = 0; i < list1_->count(); ++i)
      if (list1_->item(i)->data(Qt::UserRole).toInt() == previous.valueBlocks[0]) {
        list1_->setCurrentRow(i);
        finish_->setEnabled(true);
      }
}

int ReportValueStep::tickedValues() const {
  int n = 0;
  for (int i = 0; i < list1_1_->count(); ++i) n += list1_1_->item(i)->checkState() == Qt::Checked;
  return n;
}

int ReportValueStep::tickedFunctions() const {
  int n = 0;
  for (QCheckBox* box : chk_) n += box->isChecked();
  return n;
}

void ReportValueStep::functionBoxToggled(int index, bool on) {
  if (undoing_ || !on || tickedValues() < 2 || tickedFunctions() < 2) return;
  undoing_ = true;
  chk_[index]->setChecked(false);
  undoing_ = false;
  warn(QStringLiteral("【统计项目】选择多个时，【统计方式】只能选一个！"), this);
}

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
  if (list1_->count() == 0) {
    warn(QStringLiteral(
             "没有可统计的数字型字块！\n\n原因是：您在新建字块时没有指定“字块属性-统计方式”为“2.数量/金额依据”"
             "\n    至少要指定一次。"),
         this);
    return std::nullopt;
  }
  ReportScheme scheme = fields;
  scheme.extraFunctions.clear();
  scheme.valueBlocks.clear();
  scheme.captions.clear();
  if (!fields.isCrossTab()) {
    int main = -1;
    for (int i = 0; i < 5 && main < 0; ++i)
      if (chk_[i]->isChecked()) main = i;
    if (main < 0) {
      chk_[4]->setChecked(true);
      warn(QStringLiteral("至少要选择一种【统计方式】。"), this);
      return std::nullopt;
    }
    for (int i = 0; i < list1_1_->count(); ++i)
      if (list1_1_->item(i)->checkState() == Qt::Checked)
        scheme.valueBlocks.push_back(list1_1_->item(i)->data(Qt::UserRole).toInt());
    if (scheme.valueBlocks.isEmpty()) {
      warn(QStringLiteral("至少选择一个【统计项目】。"), this);
      return std::nullopt;
    }
    scheme.function = kReportFunctions[main];
    if (scheme.valueBlocks.size() == 1)
      for (int i = main + 1; i < 5; ++i)
        if (chk_[i]->isChecked()) scheme.extraFunctions.push_back(kReportFunctions[i]);
    return scheme;
  }
  const QListWidgetItem* chosen = list1_->currentItem();
  if (!chosen || !chosen->isSelected()) {
    warn(QStringLiteral("至少选择一个【统计项目】。"), this);
    return std::nullopt;
  }
  int option = 4;
  for (int i = 0; i < 5; ++i)
    if (op_[i]->isChecked()) option = i;
  scheme.function = kReportFunctions[option];
  scheme.valueBlocks = {chosen->data(Qt::UserRole).toInt()};
  return scheme;
}

QStringList ReportValueStep::chosenMnemonics() const {
  QStringList out;
  if (crossTab_) {
    if (list1_->currentItem() && list1_->currentItem()->isSelected()) out << MnemonicOfEntry(list1_->currentItem());
    return out;
  }
  for (int i = 0; i < list1_1_->count(); ++i)
    if (list1_1_->item(i)->checkState() == Qt::Checked) out << MnemonicOfEntry(list1_1_->item(i));
  return out;
}

}  // namespace mh::reports
