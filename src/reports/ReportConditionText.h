#pragma once
// The query condition as the reports store it (rpt column tiaojian): the
// condition dialog's text (ConditionChoices) of a query, e.g.
//   [第3列]  =  '张三'  and  [第1列]  >=  #2023-01-01#  or  [第5列]  <  100
// A text value stands between single quotes (a quote in it doubled), a date
// between "#", a number bare. The text is only ever written and read back,
// never run: reading accepts exactly what the condition dialog writes (one
// blank around operators and connectors, or two).
#include <QList>
#include <QString>
#include <optional>

#include "platform/DaoTypes.h"
#include "records/RecordQuery.h"

namespace mh::reports {

// The stored text of query, with the blanks its conditions were spelt with;
// "" for no condition. The delimiter of each value follows the kind of its
// block's column in columns.
QString FormatConditionText(const RecordQuery& query, const QList<dao::ColumnInfo>& columns);

// Reads text back (not "0", which the caller turns into ""). Refused (nullopt,
// error set) for anything else than the form above, a block without a column,
// a delimiter that does not fit the column's kind, or a value the column
// cannot take.
std::optional<RecordQuery> ParseConditionText(const QString& text, const QList<dao::ColumnInfo>& columns,
                                              QString* error);

}  // namespace mh::reports
