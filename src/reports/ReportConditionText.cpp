#include "ReportConditionText.h"

namespace mh::reports {

namespace {

const dao::ColumnInfo* blockColumn(const QList<dao::ColumnInfo>& columns, int block) {
  const QString name = QStringLiteral("第") + QString::number(block) + QStringLiteral("列");
  for (int i = 1; i < columns.size(); ++i)
    if (columns[i].name == name) return &columns[i];
  return nullptr;
}

QChar delimiterOf(dao::ColumnKind kind) {
  switch (kind) {
    case dao::ColumnKind::Date:
      return u'#';
    case dao::ColumnKind::Double:
    case dao::ColumnKind::Integer:
      return QChar();
    default:
      return u'\'';
  }
}

// A cursor over the stored text.
class ConditionReader {
 public:
  explicit ConditionReader(const QString& text) : t_(text) {}
  bool atEnd() const { return i_ >= t_.size(); }
  int blanks() {
    int n = 0;
    while (i_ < t_.size() && t_[i_] == u' ') ++i_, ++n;
    return n;
  }
  bool take(const QString& word) {
    if (t_.mid(i_, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
    i_ += word.size();
    return true;
  }
  std::optional<int> block() {
    if (!take(QStringLiteral("[第"))) return std::nullopt;
    const int start = i_;
    while (i_ < t_.size() && t_[i_] >= u'0' && t_[i_] <= u'9') ++i_;
    if (i_ == start || i_ - start > 6) return std::nullopt;
    const int n = t_.mid(start, i_ - start).toInt();
    if (n < 1 || !take(QStringLiteral("列]"))) return std::nullopt;
    return n;
  }
  std::optional<QueryOperator> op() {
    for (const char* word : {"<=", ">=", "=", "<", ">"})
      if (take(QString::fromLatin1(word))) return QueryOperatorFromText(QString::fromLatin1(word));
    if (take(QStringLiteral("like"))) return QueryOperator::Like;
    return std::nullopt;
  }
  // The value and the delimiter it stood in (null for a bare number).
  std::optional<std::pair<QString, QChar>> value() {
    if (atEnd()) return std::nullopt;
    const QChar first = t_[i_];
    if (first == u'\'') {
      QString v;
      for (++i_; i_ < t_.size(); ++i_) {
        if (t_[i_] == u'\'') {
          if (i_ + 1 < t_.size() && t_[i_ + 1] == u'\'') {
            v += u'\'';
            ++i_;
            continue;
          }
          ++i_;
          return std::make_pair(v, first);
        }
        v += t_[i_];
      }
      return std::nullopt;
    }
    if (first == u'#') {
      const int end = t_.indexOf(u'#', i_ + 1);
      if (end < 0) return std::nullopt;
      const QString v = t_.mid(i_ + 1, end - i_ - 1);
      i_ = end + 1;
      return std::make_pair(v, first);
    }
    const int start = i_;
    if (t_[i_] == u'-' || t_[i_] == u'+') ++i_;
    while (i_ < t_.size() && (t_[i_].isDigit() || t_[i_] == u'.')) ++i_;
    if (i_ == start) return std::nullopt;
    return std::make_pair(t_.mid(start, i_ - start), QChar());
  }

 private:
  const QString& t_;
  int i_ = 0;
};

}  // namespace

QString FormatConditionText(const RecordQuery& query, const QList<dao::ColumnInfo>& columns) {
  QString text;
  for (int k = 0; k < query.conditions.size(); ++k) {
    const QueryCondition& c = query.conditions[k];
    if (k > 0) text += c.join == QueryJoin::Or ? QStringLiteral(" or ") : QStringLiteral(" and ");
    const dao::ColumnInfo* column = blockColumn(columns, c.block);
    const QChar quote = delimiterOf(column ? column->kind : dao::ColumnKind::Text);
    QString value = c.value;
    if (quote == u'\'') value.replace(QStringLiteral("'"), QStringLiteral("''"));
    text += QStringLiteral("[第") + QString::number(c.block) + QStringLiteral("列] ") + QueryOperatorText(c.op) + u' ';
    if (!quote.isNull()) text += quote;
    text += value;
    if (!quote.isNull()) text += quote;
  }
  return text;
}

std::optional<RecordQuery> ParseConditionText(const QString& text, const QList<dao::ColumnInfo>& columns,
                                              QString* error) {
  const auto refuse = [error](const QString& why) -> std::optional<RecordQuery> {
    if (error) *error = why;
    return std::nullopt;
  };
  const QString malformed = QStringLiteral("查询条件的写法无法识别：") + text;
  RecordQuery query;
  ConditionReader r(text);
  QueryJoin join = QueryJoin::And;
  while (true) {
    if (query.conditions.size() == 3) return refuse(QStringLiteral("查询条件最多有三项：") + text);
    const std::optional<int> block = r.block();
    if (!block) return refuse(malformed);
    r.blanks();
    const std::optional<QueryOperator> op = r.op();
    if (!op) return refuse(malformed);
    if (r.blanks() == 0 && *op == QueryOperator::Like) return refuse(malformed);
    const auto value = r.value();
    if (!value) return refuse(malformed);
    const dao::ColumnInfo* column = blockColumn(columns, *block);
    if (!column)
      return refuse(QStringLiteral("查询条件中的【第") + QString::number(*block) +
                    QStringLiteral("列】在记录数据库中没有列"));
    if (delimiterOf(column->kind) != value->second)
      return refuse(QStringLiteral("查询条件中【第") + QString::number(*block) +
                    QStringLiteral("列】的值与该列的类型不符"));
    query.conditions.push_back(QueryCondition{join, *block, *op, value->first});
    if (r.atEnd()) break;
    if (r.blanks() == 0) return refuse(malformed);
    if (r.take(QStringLiteral("and")))
      join = QueryJoin::And;
    else if (r.take(QStringLiteral("or")))
      join = QueryJoin::Or;
    else
      return refuse(malformed);
    if (r.blanks() == 0) return refuse(malformed);
  }
  return query;
}

}  // namespace mh::reports
