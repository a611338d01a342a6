#pragma once
// Which records of a bill type to list, count, read or report on, as data:
// up to a few comparisons of a block with a value, joined by "and"/"or", and
// the order. CompileRecordQuery turns it into a WHERE clause whose values are
// all bound parameters; nothing a user typed ever becomes SQL text.
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

#include "platform/DaoTypes.h"

namespace mh {

// The comparisons a condition may make, in the order the condition dialog
// offers them.
enum class QueryOperator { Equal, Like, GreaterOrEqual, Greater, Less, LessOrEqual };

// "=", "like", ">=", ">", "<", "<=" (blanks around and letter case ignored);
// nullopt for anything else.
std::optional<QueryOperator> QueryOperatorFromText(const QString& text);
QString QueryOperatorText(QueryOperator op);

enum class QueryJoin { And, Or };

// One comparison: the block's column, the operator and the value as typed.
// How the value is read (text, date or number) follows the type of the
// block's column, which its statistic role gave it. With Like, "*" stands for
// any run of characters and "?" for one character; every other character,
// "%" and "_" included, matches itself.
struct QueryCondition {
  QueryJoin join = QueryJoin::And;  // to the condition before; ignored on the first
  int block = 0;
  QueryOperator op = QueryOperator::Equal;
  QString value;
  // How the condition's text spells it: two blanks round the operator and
  // the connector when it was built from choices in the condition dialog,
  // one when it was loaded from a saved condition. Which records it finds
  // does not depend on it.
  bool paddedOp = true;
  bool paddedJoin = true;
  bool operator==(const QueryCondition&) const = default;
};

enum class RecordOrder { NewestFirst, OldestFirst };

// No conditions = every record. "and" binds before "or", as in SQL.
struct RecordQuery {
  QVector<QueryCondition> conditions;
  RecordOrder order = RecordOrder::NewestFirst;
  bool operator==(const RecordQuery&) const = default;
};

struct CompiledQuery {
  QString where;        // condition on pj_rec without "WHERE"; "" = every record
  QVariantList params;  // the values of its "?", in order
  QString orderBy;      // "ID DESC" or "ID ASC"
  QString error;        // why the query was refused; where/params are empty then
  bool ok() const { return error.isEmpty(); }
  // " WHERE (" + where + ")", or "" with no condition.
  QString whereClause() const;
};

// Checks every block against the columns of pj_rec (as read from the record
// database, ID first) and every operator and value against what the column
// holds, then builds the clause. Refused (error set, naming the block) for a
// block without a column, an unknown operator, "like" on a number, an empty
// or malformed date or number. An empty text value with "=" also finds the
// records whose block is empty.
CompiledQuery CompileRecordQuery(const RecordQuery& query, const QList<dao::ColumnInfo>& recordColumns);

}  // namespace mh
