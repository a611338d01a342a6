// A query condition as the condition dialog holds it: one to three comparisons of a block with a value, joined by
// "and"/"or", each with the delimiter its block's statistic role gives the value.
#include "ConditionChoices.h"

namespace mh {

namespace {

// Block 3 gives "[第3列]". CheckCondition looks up the same name without the brackets.
QString blockColumn(int block) { return QStringLiteral("[第") + QString::number(block) + QStringLiteral("列]"); }

// Any join other than Or is written as "and".
QString joinText(QueryJoin j) { return j == QueryJoin::Or ? QStringLiteral("or") : QStringLiteral("and"); }

// Accepts any case and surrounding blanks, so stored connectors such as " and " read back. The
// text reader adds its own lowercase check.
std::optional<QueryJoin> joinFromText(const QString& text) {
  const QString t = text.trimmed().toLower();
  if (t == QLatin1String("and")) return QueryJoin::And;
  if (t == QLatin1String("or")) return QueryJoin::Or;
  return std::nullopt;
}

// padded puts two blanks on each side, giving "  =  "; otherwise one blank each side, giving " =
// ".
QString spaced(const QString& word, bool padded) {
  const QString gap = padded ? QStringLiteral("  ") : QStringLiteral(" ");
  return gap + word + gap;
}

// A strict reader of one condition text.
class ConditionReader {
 public:
  explicit ConditionReader(const QString& text) : s_(text) {}

  // Parts 2 and 3 are optional: reaching the end after a part stops the loop with count at the
  // parts read. A connector needs the same number of blanks, one or two, on both sides and must be
  // lowercase. The gap becomes paddedJoin so ConditionText writes the same text back.
  std::optional<ConditionChoices> read(QString& error) {
    ConditionChoices c;
    for (int k = 0; k < 3; ++k) {
      ConditionPart& part = c.parts[k];
      if (k > 0) {
        if (atEnd()) break;
        const int gap = blanks();
        QString word = letters();
        const std::optional<QueryJoin> join = joinFromText(word);
        if ((gap != 1 && gap != 2) || !join || word != word.toLower() || blanks() != gap)
          return fail(error, QStringLiteral("连接词无效"));
        part.join = *join;
        part.paddedJoin = gap == 2;
        c.count = k + 1;
      }
      if (!readPart(part, error)) return std::nullopt;
    }
    // Reached after the third part or at the end. Text left over after three parts is refused
    // here.
    if (!atEnd()) return fail(error, QStringLiteral("条件多于三个或结尾多余"));
    return c;
  }

 private:
  std::optional<ConditionChoices> fail(QString& error, const QString& why) {
    error = why;
    return std::nullopt;
  }

  bool atEnd() const { return i_ >= s_.size(); }
  bool take(const QString& word) {
    // Matches only at the current position and advances past the word only on success.
    if (!s_.mid(i_).startsWith(word)) return false;
    i_ += word.size();
    return true;
  }
  // Counts and skips space characters only; tabs and other whitespace stop it.
  int blanks() {
    int n = 0;
    while (!atEnd() && s_[i_] == u' ') ++i_, ++n;
    return n;
  }
  // Stops at a blank, quote or hash. An operator written against its value, such as "='x'",
  // therefore ends at the quote, and the following blanks() check of 0 fails it.
  QString letters() {
    const qsizetype from = i_;
    while (!atEnd() && s_[i_] != u' ' && s_[i_] != u'\'' && s_[i_] != u'#') ++i_;
    return s_.mid(from, i_ - from);
  }

  bool readPart(ConditionPart& part, QString& error) {
    // The comma expression sets the message and returns false in one statement.
    if (!take(QStringLiteral("[第"))) return error = QStringLiteral("缺少列名"), false;
    const qsizetype from = i_;
    while (!atEnd() && s_[i_].isDigit() && s_[i_].unicode() < 128) ++i_;
    bool ok = false;
    const int block = s_.mid(from, i_ - from).toInt(&ok);
    if (!ok || block < 1 || s_[from] == u'0' || !take(QStringLiteral("列]")))
      return error = QStringLiteral("列名无效"), false;
    part.block = block;
    const int gap = blanks();
    const QString word = letters();
    const std::optional<QueryOperator> op = QueryOperatorFromText(word);
    // The word must equal QueryOperatorText exactly, not just be something QueryOperatorFromText
    // accepts. Both blank runs must be the same width, which becomes paddedOp.
    if ((gap != 1 && gap != 2) || !op || word != QueryOperatorText(*op) || blanks() != gap)
      return error = QStringLiteral("比较方式无效"), false;
    part.op = *op;
    part.paddedOp = gap == 2;
    return readValue(part, error);
  }

  bool readValue(ConditionPart& part, QString& error) {
    part.value.clear();
    // Inside quotes a doubled quote stands for one, undoing ConditionText's doubling: 'O''Brien'
    // reads as O'Brien. Reaching the end before a closing quote fails.
    if (take(QStringLiteral("'"))) {
      part.delimiter = ConditionDelimiter::Quote;
      for (;;) {
        if (atEnd()) return error = QStringLiteral("引号不成对"), false;
        const QChar c = s_[i_++];
        if (c != u'\'') {
          part.value += c;
        } else if (!atEnd() && s_[i_] == u'\'') {
          part.value += c;
          ++i_;
        } else {
          return true;
        }
      }
    }
    // A date value is everything up to the next "#", taken as it stands with no escape.
    if (take(QStringLiteral("#"))) {
      part.delimiter = ConditionDelimiter::Hash;
      const qsizetype end = s_.indexOf(u'#', i_);
      if (end < 0) return error = QStringLiteral("日期的#不成对"), false;
      part.value = s_.mid(i_, end - i_);
      i_ = end + 1;
      return true;
    }
    // An undelimited value runs to the next blank and must pass dao::parseNumber.
    part.delimiter = ConditionDelimiter::None;
    const qsizetype from = i_;
    while (!atEnd() && s_[i_] != u' ') ++i_;
    part.value = s_.mid(from, i_ - from);
    if (!dao::parseNumber(part.value)) return error = QStringLiteral("数值无效"), false;
    return true;
  }

  const QString& s_;
  qsizetype i_ = 0;
};

}  // namespace

// None writes nothing, so a number follows the operator's blanks directly.
QString DelimiterText(ConditionDelimiter d) {
  switch (d) {
    case ConditionDelimiter::Quote:
      return QStringLiteral("'");
    case ConditionDelimiter::Hash:
      return QStringLiteral("#");
    case ConditionDelimiter::None:
      break;
  }
  return QString();
}

// Dates get "#", amounts get nothing, and every other role gets quotes.
ConditionDelimiter DelimiterForRole(StatisticRole role) {
  switch (role) {
    case StatisticRole::Date:
      return ConditionDelimiter::Hash;
    case StatisticRole::Amount:
      return ConditionDelimiter::None;
    case StatisticRole::None:
      break;
  }
  return ConditionDelimiter::Quote;
}

// Writes at most count parts and never more than three. One padded part with block 3, "=", Quote
// and 张三 gives "[第3列]  =  '张三'".
QString ConditionText(const ConditionChoices& c) {
  QString out;
  for (int k = 0; k < c.count && k < 3; ++k) {
    const ConditionPart& p = c.parts[k];
    if (k > 0) out += spaced(joinText(p.join), p.paddedJoin);
    QString value = p.value;
    // Quotes are doubled whatever the part's delimiter.
    value.replace(u'\'', QStringLiteral("''"));
    const QString d = DelimiterText(p.delimiter);
    out += blockColumn(p.block) + spaced(QueryOperatorText(p.op), p.paddedOp) + d + value + d;
  }
  return out;
}

// error always receives the reader's message, which stays empty on success.
std::optional<ConditionChoices> ParseConditionText(const QString& text, QString* error) {
  QString why;
  std::optional<ConditionChoices> c = ConditionReader(text).read(why);
  if (error) *error = why;
  return c;
}

// Values pass through as held, without delimiters or quote doubling, for RecordQuery to bind.
RecordQuery ConditionQuery(const ConditionChoices& c) {
  RecordQuery q;
  for (int k = 0; k < c.count && k < 3; ++k) {
    const ConditionPart& p = c.parts[k];
    // The first has no connector, so nothing of one to spell.
    q.conditions.append(
        {k == 0 ? QueryJoin::And : p.join, p.block, p.op, p.value, p.paddedOp, k == 0 || p.paddedJoin});
  }
  return q;
}

// The lookup starts at index 1 to skip ID; if a name repeats, the last match wins. The expected
// delimiter comes from the column kind: Date gives Hash, Double and Integer give None, anything
// else gives Quote. Only after every part passes is the query compiled, and its error, empty on
// success, is returned.
QString CheckCondition(const ConditionChoices& c, const QList<dao::ColumnInfo>& recordColumns) {
  for (int k = 0; k < c.count && k < 3; ++k) {
    const ConditionPart& p = c.parts[k];
    const QString name = QStringLiteral("第") + QString::number(p.block) + QStringLiteral("列");
    const dao::ColumnInfo* column = nullptr;
    for (int i = 1; i < recordColumns.size(); ++i)
      if (recordColumns[i].name == name) column = &recordColumns[i];
    const QString tag = QStringLiteral("【") + name + QStringLiteral("】");
    if (!column) return QStringLiteral("查询条件中的") + tag + QStringLiteral("在记录数据库中没有列");
    ConditionDelimiter expected = ConditionDelimiter::Quote;
    if (column->kind == dao::ColumnKind::Date) expected = ConditionDelimiter::Hash;
    if (column->kind == dao::ColumnKind::Double || column->kind == dao::ColumnKind::Integer)
      expected = ConditionDelimiter::None;
    if (p.delimiter != expected) return QStringLiteral("查询条件中") + tag + QStringLiteral("的值与该列的统计属性不符");
  }
  return CompileRecordQuery(ConditionQuery(c), recordColumns).error;
}

// Padded operators and connectors are stored with one blank on each side. Delimiter codes are 0
// quote, 1 hash and 2 none. A null value is stored as an empty text. Parts beyond count leave
// their fields null, so save writes no columns for them.
SavedConditionRow SavedRowOf(const QString& name, const ConditionChoices& c) {
  SavedConditionRow row;
  row.name = name;
  for (int k = 0; k < c.count && k < 3; ++k) {
    const ConditionPart& p = c.parts[k];
    row.field[k] = QString::number(p.block);
    const QString op = QueryOperatorText(p.op);
    row.op[k] = p.paddedOp ? u' ' + op + u' ' : op;
    row.delimiterCode[k] = p.delimiter == ConditionDelimiter::Quote  ? QStringLiteral("0")
                           : p.delimiter == ConditionDelimiter::Hash ? QStringLiteral("1")
                                                                     : QStringLiteral("2");
    row.value[k] = p.value.isNull() ? QStringLiteral("") : p.value;
    if (k > 0) {
      const QString join = joinText(p.join);
      row.join[k - 1] = p.paddedJoin ? u' ' + join + u' ' : join;
    }
  }
  return row;
}

// Reverses SavedRowOf but loses spelling: padding is dropped, and any delimiter code other than
// "0" or "1" reads as None. The block only has to be a positive number; whether the bill has it is
// for the caller to check. The operator text goes to QueryOperatorFromText untrimmed.
std::optional<ConditionChoices> ChoicesOfSavedRow(const SavedConditionRow& row, QString* error) {
  ConditionChoices c;
  c.count = row.conditionCount();
  const auto refuse = [error](const QString& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  for (int k = 0; k < c.count; ++k) {
    ConditionPart& p = c.parts[k];
    const QString nth = QStringLiteral("条件") + QString::number(k + 1);
    bool ok = false;
    p.block = row.field[k].trimmed().toInt(&ok);
    if (!ok || p.block < 1) return refuse(nth + QStringLiteral("的列号“") + row.field[k] + QStringLiteral("”无效"));
    const std::optional<QueryOperator> op = QueryOperatorFromText(row.op[k]);
    if (!op) return refuse(nth + QStringLiteral("的比较方式“") + row.op[k] + QStringLiteral("”无效"));
    p.op = *op;
    p.paddedOp = false;
    const QString code = row.delimiterCode[k].trimmed();
    p.delimiter = code == u"0"   ? ConditionDelimiter::Quote
                  : code == u"1" ? ConditionDelimiter::Hash
                                 : ConditionDelimiter::None;
    p.value = row.value[k];
    if (k > 0) {
      const std::optional<QueryJoin> join = joinFromText(row.join[k - 1]);
      if (!join) return refuse(nth + QStringLiteral("的连接词“") + row.join[k - 1] + QStringLiteral("”无效"));
      p.join = *join;
      p.paddedJoin = false;
    }
  }
  // Success clears any earlier message.
  if (error) error->clear();
  return c;
}

}  // namespace mh
