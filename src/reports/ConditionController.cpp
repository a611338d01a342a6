// What the condition dialog does, without its widgets: the three condition rows, their hints, the checks of 确定 and
// 清空条件, the saved conditions of the bill type, and which condition is in force.
#include "ConditionController.h"

#include "billmodel/BlockNumber.h"

namespace mh {

namespace {

const char* const kTextHint = "输入文字，可留白";
const char* const kDateHints[3] = {"输入日期(如2020/02/18)，不可留白", "输入日期(如2014/11/07)，不可留白",
                                   "输入日期(如2017/07/14)，不可留白"};
const char* const kNumberHints[3] = {"输入数字(如0.36)，不可留白", "输入数字(如2560.21)，不可留白",
                                     "输入数字(如920.11)，不可留白"};

}  // namespace

// The six captions in the dialog's list order. chooseOperator and ConditionOperatorIndex map list
// positions through kConditionOperators.
QStringList ConditionOperatorCaptions() {
  return {QStringLiteral("等于"), QStringLiteral("类似于"), QStringLiteral("大于等于"),
          QStringLiteral("大于"), QStringLiteral("小于"),   QStringLiteral("小于等于")};
}

// An operator not among the six falls back to position 0.
int ConditionOperatorIndex(QueryOperator op) {
  for (int i = 0; i < 6; ++i)
    if (kConditionOperators[i] == op) return i;
  return 0;
}

// reset runs once blocks_ is set, because setHint reads block 1's role.
ConditionController::ConditionController(QVector<ConditionBlock> blocks, QList<dao::ColumnInfo> recordColumns)
    : blocks_(std::move(blocks)), columns_(std::move(recordColumns)) {
  reset();
}

// List position i shows block i + 1 as "第n列." plus its mnemonic; chooseField relies on this
// mapping.
QStringList ConditionController::fieldCaptions() const {
  QStringList out;
  for (int i = 0; i < blocks_.size(); ++i)
    out << QStringLiteral("第") + QString::number(i + 1) + QStringLiteral("列.") + blocks_[i].mnemonic;
  return out;
}

// A block outside 1..blocks_.size() counts as role None, so it gets the text hint and quotes.
StatisticRole ConditionController::roleOf(int block) const {
  return block >= 1 && block <= blocks_.size() ? blocks_[blockIndexOf(block)].role : StatisticRole::None;
}

// Also resets the row's delimiter to the one its block's role gives, so choosing a field changes
// how the value will be delimited. The hint starts with that delimiter's text.
void ConditionController::setHint(int row) {
  ConditionPart& p = c_.parts[row];
  p.delimiter = DelimiterForRole(roleOf(p.block));
  hints_[row] = DelimiterText(p.delimiter) + hintBody(row, roleOf(p.block));
}

QString ConditionController::hintBody(int row, StatisticRole role) {
  switch (role) {
    case StatisticRole::Date:
      return QString::fromUtf8(kDateHints[row]);
    case StatisticRole::Amount:
      return QString::fromUtf8(kNumberHints[row]);
    case StatisticRole::None:
      break;
  }
  return QString::fromUtf8(kTextHint);
}

// Back to one condition, with every row on block 1 and a null value. Delimiters and hints come
// from block 1's role; the remaining defaults give Equal, padded.
void ConditionController::reset() {
  c_ = ConditionChoices{};
  for (int k = 0; k < 3; ++k) {
    c_.parts[k].block = 1;
    c_.parts[k].value = QString();
    setHint(k);
  }
}

// If any part taking part names a block outside the bill, the whole set is refused and the rows
// are reset. Rows beyond count are only moved back to block 1.
bool ConditionController::show(const ConditionChoices& choices) {
  for (int k = 0; k < choices.count; ++k)
    if (choices.parts[k].block < 1 || choices.parts[k].block > blocks_.size()) {
      reset();
      return false;
    }
  c_ = choices;
  // Rows taking no part show the first block, as their empty field would.
  for (int k = c_.count; k < 3; ++k)
    if (c_.parts[k].block < 1 || c_.parts[k].block > blocks_.size()) c_.parts[k].block = 1;
  // The hints follow the blocks shown; the delimiters stay as held.
  for (int k = 0; k < 3; ++k) hints_[k] = DelimiterText(c_.parts[k].delimiter) + hintBody(k, roleOf(c_.parts[k].block));
  return true;
}

// List position 0 is block 1.
void ConditionController::chooseField(int row, int listPosition) {
  if (row < 0 || row > 2 || listPosition < 0 || listPosition >= blocks_.size()) return;
  c_.parts[row].block = listPosition + 1;
  setHint(row);
}

// On an amount block, "Like" is refused: the operator becomes Equal and a warning names the row.
// Otherwise each choice of Like appends "*" to the value, so choosing it twice gives two stars.
// Every choice marks the operator padded.
std::optional<ConditionWarning> ConditionController::chooseOperator(int row, int listIndex) {
  if (row < 0 || row > 2 || listIndex < 0 || listIndex > 5) return std::nullopt;
  ConditionPart& p = c_.parts[row];
  const QueryOperator op = kConditionOperators[listIndex];
  p.paddedOp = true;
  if (op == QueryOperator::Like) {
    if (roleOf(p.block) == StatisticRole::Amount) {
      p.op = QueryOperator::Equal;
      return ConditionWarning{
          QStringLiteral("【第") + QString::number(p.block) + QStringLiteral("列】设定的是数字型，不允许指定“类似于”"),
          QStringLiteral("提醒"), row};
    }
    p.value += u'*';
  }
  p.op = op;
  return std::nullopt;
}

void ConditionController::setValue(int row, const QString& text) {
  if (row >= 0 && row <= 2) c_.parts[row].value = text;
}

// Row 0 has no connector, so only rows 1 and 2 take one.
void ConditionController::setJoin(int row, QueryJoin join) {
  if (row < 1 || row > 2) return;
  c_.parts[row].join = join;
  c_.parts[row].paddedJoin = true;
}

// Ticking row 1 makes count 2; ticking row 2 makes it 3 only when count is already 2 or more.
// Unticking row r cuts count to at most r, so unticking row 1 with three on leaves 1.
void ConditionController::setTicked(int row, bool on) {
  if (row < 1 || row > 2) return;
  if (on) {
    if (c_.count < row) return;  // condition 3 needs condition 2
    c_.count = row + 1;
    // The row counts exactly as shown: its block, operator and connector.
    setHint(row);
  } else {
    c_.count = std::min(c_.count, row);
  }
}

// Only rows taking part are checked, in order, and the first failure names its row. Text blocks
// may be left empty; dates must pass dao::isoDateText and amounts dao::parseNumber. Only a full
// pass puts c_ in force.
std::optional<ConditionWarning> ConditionController::validateAndBuild() {
  for (int k = 0; k < c_.count; ++k) {
    const ConditionPart& p = c_.parts[k];
    const StatisticRole role = roleOf(p.block);
    if (role != StatisticRole::None && p.value.isEmpty())
      return ConditionWarning{QStringLiteral("作为时间、数字依据的东东不能是空白"), QString(), k};
    if (role == StatisticRole::Date && !dao::isoDateText(p.value))
      return ConditionWarning{QStringLiteral("时间格式为：2012/2/9"), QString(), k};
    if (role == StatisticRole::Amount && !dao::parseNumber(p.value))
      return ConditionWarning{QStringLiteral("请输入数字！"), QString(), k};
  }
  // A block the record database has no column for yet, or one whose column
  // no longer fits its role, must not reach the grid.
  if (!columns_.isEmpty()) {
    const QString why = CheckCondition(c_, columns_);
    if (!why.isEmpty()) return ConditionWarning{why, QString(), -1};
  }
  inForce_ = c_;
  return std::nullopt;
}

// With a row, the stored condition is converted, its blocks are checked against the bill's count
// and the record columns, and only then is it shown and put in force. Any failure leaves the rows
// and the condition in force untouched.
std::optional<ConditionWarning> ConditionController::takeSaved(const QString& name,
                                                               const std::optional<SavedConditionRow>& row) {
  const QString tag = QStringLiteral("保存的条件【") + name + QStringLiteral("】无法使用：");
  QString why;
  if (!row) {
    // No row of that name (deleted meanwhile): the rows as they stand go
    // into force, when they can.
    why = CheckCondition(c_, columns_);
    if (!why.isEmpty()) return ConditionWarning{tag + why, QString(), -1};
    inForce_ = c_;
    return std::nullopt;
  }
  const std::optional<ConditionChoices> loaded = ChoicesOfSavedRow(*row, &why);
  if (!loaded) return ConditionWarning{tag + why, QString(), -1};
  for (int k = 0; k < loaded->count; ++k)
    if (loaded->parts[k].block > blocks_.size())
      return ConditionWarning{
          tag + QStringLiteral("当前票据没有第") + QString::number(loaded->parts[k].block) + QStringLiteral("列"),
          QString(), -1};
  why = CheckCondition(*loaded, columns_);
  if (!why.isEmpty()) return ConditionWarning{tag + why, QString(), -1};
  show(*loaded);
  inForce_ = *loaded;
  return std::nullopt;
}

}  // namespace mh
