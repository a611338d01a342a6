#pragma once
// What the condition dialog does, without its widgets: the three condition
// rows, their hints, the checks of 确定 and 清空条件, the saved conditions of
// the bill type, and which condition is in force. The dialog shows this
// state and hands the user's choices in; every message comes back as text.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "ConditionChoices.h"
#include "billmodel/StatisticRole.h"
#include "platform/DaoTypes.h"

namespace mh {

// A block as the field lists offer it.
struct ConditionBlock {
  QString mnemonic;
  StatisticRole role = StatisticRole::None;
};

// The operators in the order of the operator lists.
inline constexpr QueryOperator kConditionOperators[6] = {QueryOperator::Equal,          QueryOperator::Like,
                                                         QueryOperator::GreaterOrEqual, QueryOperator::Greater,
                                                         QueryOperator::Less,           QueryOperator::LessOrEqual};
QStringList ConditionOperatorCaptions();  // "等于", "类似于", ...
int ConditionOperatorIndex(QueryOperator op);

// A refusal: the message, its box title ("" = the program's) and the row
// (0..2) whose value box should take the focus, -1 for none.
struct ConditionWarning {
  QString text;
  QString title;
  int row = -1;
};

class ConditionController {
 public:
  // blocks: the open bill type's blocks 1..n (index 0 = block 1);
  // recordColumns: pj_rec's columns, ID first (empty without a record database).
  ConditionController(QVector<ConditionBlock> blocks, QList<dao::ColumnInfo> recordColumns);

  const QVector<ConditionBlock>& blocks() const { return blocks_; }
  // "第", n, "列.", mnemonic for every block.
  QStringList fieldCaptions() const;

  // Block 1, 等于, empty values, "并且", rows 2 and 3 unticked.
  void reset();
  // Shows a condition; a condition naming a block this bill type does not
  // have resets instead (returns false).
  bool show(const ConditionChoices& choices);
  // All three rows as held, count = the ticked rows.
  const ConditionChoices& choices() const { return c_; }

  // The user's choices; row 0..2.
  void chooseField(int row, int listPosition);
  // Returns the refusal of "类似于" on a number block; after it the row
  // shows 等于 again. "类似于" elsewhere appends "*" to the row's value.
  std::optional<ConditionWarning> chooseOperator(int row, int listIndex);
  void setValue(int row, const QString& text);
  void setJoin(int row, QueryJoin join);  // row 1 or 2: the connector before it
  void setTicked(int row, bool ticked);   // row 1 or 2
  bool ticked(int row) const { return row == 0 || c_.count > row; }
  // The delimiter followed by the hint for the row's block.
  QString hint(int row) const { return hints_[row]; }

  // Checks the ticked rows; on success the condition is put in force.
  std::optional<ConditionWarning> validateAndBuild();
  // The text of the current choices, unchecked (the name prompt shows it).
  QString currentText() const { return ConditionText(c_); }

  // What is in force: nullopt = no condition, every record.
  const std::optional<ConditionChoices>& inForce() const { return inForce_; }
  void clearInForce() { inForce_.reset(); }
  QString inForceText() const { return inForce_ ? ConditionText(*inForce_) : QString(); }

  // Puts a stored condition into the rows and in force. Refused, with a
  // message naming the condition, when its row holds what the dialog never
  // stores or it no longer suits this bill type's record database; nothing
  // changes then. A name without a row leaves the rows as they are and puts
  // them in force.
  std::optional<ConditionWarning> takeSaved(const QString& name, const std::optional<SavedConditionRow>& row);

 private:
  void setHint(int row);
  static QString hintBody(int row, StatisticRole role);
  StatisticRole roleOf(int block) const;

  QVector<ConditionBlock> blocks_;
  QList<dao::ColumnInfo> columns_;
  ConditionChoices c_;
  QString hints_[3];
  std::optional<ConditionChoices> inForce_;
};

}  // namespace mh
