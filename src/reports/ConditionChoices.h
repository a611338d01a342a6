#pragma once
// A query condition as the condition dialog holds it: one to three
// comparisons of a block with a value, joined by "and"/"or", each with the
// delimiter its block's statistic role gives the value. It is turned into
// two things: the condition text users see and tj/rpt rows store
// ("[第3列]  =  '张三'"), and the RecordQuery the grid and reports run with
// bound values. The text is never run; ParseConditionText reads back exactly
// what ConditionText writes and nothing else.
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "billmodel/StatisticRole.h"
#include "platform/DaoTypes.h"
#include "records/RecordQuery.h"
#include "records/SavedConditionStore.h"

namespace mh {

// Written before and after a value: "'" for text, "#" for dates, nothing for numbers.
enum class ConditionDelimiter { Quote, Hash, None };

QString DelimiterText(ConditionDelimiter d);
// Text, date or number, by the block's statistic role.
ConditionDelimiter DelimiterForRole(StatisticRole role);

struct ConditionPart {
  int block = 1;
  QueryOperator op = QueryOperator::Equal;
  QString value;
  ConditionDelimiter delimiter = ConditionDelimiter::Quote;
  QueryJoin join = QueryJoin::And;  // to the part before; unused on the first
  // Spelling as held: a choice in the dialog pads operator and connector
  // with a blank on each side (" = ", " and "), a loaded condition keeps
  // them trimmed; the text then has two blanks or one around them.
  bool paddedOp = true;
  bool paddedJoin = true;
  bool operator==(const ConditionPart&) const = default;
};

struct ConditionChoices {
  std::array<ConditionPart, 3> parts;
  int count = 1;  // parts taking part: 1..3
  bool operator==(const ConditionChoices&) const = default;
};

// "[第", block, "列]", blank, operator, blank, delimiter, value with each
// "'" doubled, delimiter; parts joined by blank, connector, blank. No
// brackets: "and" binds before "or".
QString ConditionText(const ConditionChoices& c);

// Reads a condition text; nullopt (with why in error) for anything that
// ConditionText cannot have written.
std::optional<ConditionChoices> ParseConditionText(const QString& text, QString* error = nullptr);

// The query that runs for the condition: the same blocks, operators, values
// and connectors, values bound.
RecordQuery ConditionQuery(const ConditionChoices& c);

// Checks a condition against the columns of pj_rec (ID first): every block
// has a column, its delimiter fits the column's type, and the values suit
// it. "" when it may be put in force, else why not (naming the block).
QString CheckCondition(const ConditionChoices& c, const QList<dao::ColumnInfo>& recordColumns);

// A tj row of the condition under name, operators and connectors as held.
SavedConditionRow SavedRowOf(const QString& name, const ConditionChoices& c);
// The condition of a stored row, operators and connectors trimmed; nullopt
// (with why in error) when a column holds what the dialog never stores.
std::optional<ConditionChoices> ChoicesOfSavedRow(const SavedConditionRow& row, QString* error = nullptr);

}  // namespace mh
