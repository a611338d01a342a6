// Which records of a bill type to list, count, read or report on, as data: up to a few comparisons of a block with a
// value, joined by "and"/"or", and the order.
#include "RecordQuery.h"

#include <QHash>

namespace mh {

namespace {

// Pairs each operator with how the condition text spells it and with its SQL fragment, whose
// surrounding blanks let it sit directly between the quoted column and the "?".
struct OperatorSpelling {
  QueryOperator op;
  const char* text;
  const char* sql;
};

// Both lookups scan this one table: QueryOperatorFromText matches on text and spellingOf matches
// on op. Each operator appears once, so the first match is the only one.
constexpr OperatorSpelling kOperators[] = {
    {QueryOperator::Equal, "=", " = "},
    {QueryOperator::Like, "like", " LIKE "},
    {QueryOperator::GreaterOrEqual, ">=", " >= "},
    {QueryOperator::Greater, ">", " > "},
    {QueryOperator::Less, "<", " < "},
    {QueryOperator::LessOrEqual, "<=", " <= "},
};

const OperatorSpelling* spellingOf(QueryOperator op) {
  for (const OperatorSpelling& s : kOperators)
    if (s.op == op) return &s;
  // Reached for an operator value outside the table; CompileRecordQuery then refuses the
  // condition.
  return nullptr;
}

QString blockTag(int block) { return QStringLiteral("【第") + QString::number(block) + QStringLiteral("列】"); }

// The LIKE pattern of a typed value: "*" any run, "?" one character, the
// rest literally (escaped with "\").
QString likePattern(const QString& typed) {
  // Example: "a*_b?" becomes "a%\_b_": the wildcards map to SQL ones, and the literal "_" is
  // escaped so it matches only itself under the ESCAPE '\' the compiled term adds.
  QString pattern;
  pattern.reserve(typed.size() + 4);
  for (const QChar c : typed) {
    if (c == u'*') {
      pattern += u'%';
    } else if (c == u'?') {
      pattern += u'_';
    } else {
      if (c == u'%' || c == u'_' || c == u'\\') pattern += u'\\';
      pattern += c;
    }
  }
  return pattern;
}

enum class ValueKind { Text, Date, Number };

// Boolean and Binary columns give nullopt, and a condition on such a block is refused as not
// comparable.
std::optional<ValueKind> valueKindOf(dao::ColumnKind kind) {
  switch (kind) {
    case dao::ColumnKind::Date:
      return ValueKind::Date;
    case dao::ColumnKind::Double:
    case dao::ColumnKind::Integer:
      return ValueKind::Number;
    case dao::ColumnKind::Text:
    case dao::ColumnKind::Other:
      return ValueKind::Text;
    case dao::ColumnKind::Boolean:
    case dao::ColumnKind::Binary:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<QueryOperator> QueryOperatorFromText(const QString& text) {
  // Trimming and lowercasing make " LIKE " and "Like" both match the "like" entry.
  const QString t = text.trimmed().toLower();
  for (const OperatorSpelling& s : kOperators)
    if (t == QLatin1String(s.text)) return s.op;
  return std::nullopt;
}

QString QueryOperatorText(QueryOperator op) {
  const OperatorSpelling* s = spellingOf(op);
  return s ? QString::fromLatin1(s->text) : QString();
}

QString CompiledQuery::whereClause() const {
  return where.isEmpty() ? QString() : QStringLiteral(" WHERE (") + where + u')';
}

CompiledQuery CompileRecordQuery(const RecordQuery& query, const QList<dao::ColumnInfo>& recordColumns) {
  CompiledQuery out;
  // Set before any refusal, so a refused query still carries its order.
  out.orderBy = query.order == RecordOrder::OldestFirst ? QStringLiteral("ID ASC") : QStringLiteral("ID DESC");
  QHash<QString, const dao::ColumnInfo*> byName;
  // Starts at 1 to skip the ID column. Lookup is by name, so a block's column is found wherever it
  // sits in the table.
  for (int i = 1; i < recordColumns.size(); ++i) byName.insert(recordColumns[i].name, &recordColumns[i]);

  // Clears where and params together so that a set error always comes with an empty clause, as
  // CompiledQuery promises.
  const auto refuse = [&out](const QString& why) {
    out.where.clear();
    out.params.clear();
    out.error = why;
    return out;
  };

  for (int k = 0; k < query.conditions.size(); ++k) {
    const QueryCondition& c = query.conditions[k];
    const QString name = QStringLiteral("第") + QString::number(c.block) + QStringLiteral("列");
    // A block below 1 is never looked up and is refused as having no column.
    const dao::ColumnInfo* column = c.block >= 1 ? byName.value(name) : nullptr;
    if (!column)
      return refuse(QStringLiteral("查询条件中的") + blockTag(c.block) + QStringLiteral("在记录数据库中没有列"));
    const std::optional<ValueKind> kind = valueKindOf(column->kind);
    if (!kind) return refuse(QStringLiteral("查询条件中的") + blockTag(c.block) + QStringLiteral("不能用于比较"));
    const OperatorSpelling* op = spellingOf(c.op);
    if (!op) return refuse(QStringLiteral("查询条件中") + blockTag(c.block) + QStringLiteral("的比较方式无效"));

    QVariant bound;
    switch (*kind) {
      case ValueKind::Text:
        // Only Like rewrites the value; other operators bind it exactly as typed, untrimmed.
        bound = c.op == QueryOperator::Like ? likePattern(c.value) : c.value;
        break;
      case ValueKind::Date: {
        if (c.value.trimmed().isEmpty())
          return refuse(blockTag(c.block) + QStringLiteral("作为时间、数字依据的东东不能是空白"));
        const std::optional<QString> iso = dao::isoDateText(c.value);
        if (!iso) return refuse(blockTag(c.block) + QStringLiteral("时间格式为：2012/2/9"));
        bound = *iso;
        break;
      }
      case ValueKind::Number: {
        // Checked before emptiness, so an empty value with Like on a number reports the Like
        // refusal.
        if (c.op == QueryOperator::Like)
          return refuse(blockTag(c.block) + QStringLiteral("设定的是数字型，不允许指定“类似于”"));
        if (c.value.trimmed().isEmpty())
          return refuse(blockTag(c.block) + QStringLiteral("作为时间、数字依据的东东不能是空白"));
        const std::optional<double> number = dao::parseNumber(c.value);
        if (!number) return refuse(blockTag(c.block) + QStringLiteral("请输入数字！"));
        bound = *number;
        break;
      }
    }

    const QString quoted = dao::quoteIdentifier(column->name);
    QString term = quoted + QLatin1String(op->sql) + u'?';
    if (c.op == QueryOperator::Like) term += QStringLiteral(" ESCAPE '\\'");
    // Empty blocks are stored as Null: "equals nothing" finds them.
    if (*kind == ValueKind::Text && c.op == QueryOperator::Equal && c.value.isEmpty())
      term = u'(' + term + QStringLiteral(" OR ") + quoted + QStringLiteral(" IS NULL)");
    // Terms are joined without extra parentheses, so SQL precedence applies: "A or B and C" reads
    // as A OR (B AND C). whereClause wraps the whole condition in parentheses.
    if (k > 0) out.where += c.join == QueryJoin::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    out.where += term;
    // One value per condition, matching its single "?", including the term widened with IS NULL.
    out.params << bound;
  }
  return out;
}

}  // namespace mh
