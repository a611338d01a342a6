// The query condition as the reports store it (rpt column tiaojian): the condition dialog's text (ConditionChoices) of
// a query, e.g.
#include "ReportConditionText.h"

#include <algorithm>

#include "ConditionChoices.h"

namespace mh::reports {

namespace {

// The delimiter a value of block stands between, by the kind of its column.
ConditionDelimiter DelimiterOfBlock(const QList<dao::ColumnInfo>& columns, int block) {
  const QString name = QStringLiteral("第") + QString::number(block) + QStringLiteral("列");
  for (int i = 1; i < columns.size(); ++i) {
    if (columns[i].name != name) continue;
    switch (columns[i].kind) {
      case dao::ColumnKind::Date:
        return ConditionDelimiter::Hash;
      case dao::ColumnKind::Double:
      case dao::ColumnKind::Integer:
        return ConditionDelimiter::None;
      default:
        return ConditionDelimiter::Quote;
    }
  }
  return ConditionDelimiter::Quote;
}

}  // namespace

// The condition dialog's text of the query, spelt as the query was: two
// blanks around operators and connectors built in the dialog, one around
// those of a condition loaded from the saved ones.
QString FormatConditionText(const RecordQuery& query, const QList<dao::ColumnInfo>& columns) {
  ConditionChoices choices;
  choices.count = int(std::min<qsizetype>(query.conditions.size(), choices.parts.size()));
  for (int k = 0; k < choices.count; ++k) {
    const QueryCondition& c = query.conditions[k];
    ConditionPart& part = choices.parts[k];
    part.block = c.block;
    part.op = c.op;
    part.value = c.value;
    part.join = c.join;
    part.delimiter = DelimiterOfBlock(columns, c.block);
    part.paddedOp = c.paddedOp;
    part.paddedJoin = c.paddedJoin;
  }
  return choices.count == 0 ? QString() : ConditionText(choices);
}

std::optional<RecordQuery> ParseConditionText(const QString& text, const QList<dao::ColumnInfo>& columns,
                                              QString* error) {
  const auto refuse = [error](const QString& why) -> std::optional<RecordQuery> {
    if (error) *error = why;
    return std::nullopt;
  };
  const std::optional<ConditionChoices> choices = mh::ParseConditionText(text);
  if (!choices) return refuse(QStringLiteral("查询条件的写法无法识别：") + text);
  if (const QString why = CheckCondition(*choices, columns); !why.isEmpty()) return refuse(why);
  return ConditionQuery(*choices);
}

}  // namespace mh::reports
