// A report as a value: which block gives the rows, which (optionally) the columns of a cross-tab, the aggregate
// function(s), the number blocks aggregated, the query condition and the captions of the result.
#include "ReportScheme.h"

#include "ReportConditionText.h"

namespace mh::reports {

namespace {

// Separator between the several value fields, and between the captions, of one rpt row;
// ParseStoredScheme splits on it.
const QString kLineBreak = QStringLiteral("\r\n");

// Wraps a column so that a record with no value counts as 0. The aggregate keyword is written
// directly before this parenthesis.
QString nullAsZero(const QString& column) {
  return QStringLiteral("(iif(isnull([") + column + QStringLiteral("])=true,0,[") + column + QStringLiteral("]))");
}

// One further column: a comma, the keyword, the wrapped value field, " AS " and the function's
// column caption. ParseStoredScheme rebuilds these pieces to recognise stored text, so the two
// must produce exactly the same text.
QString extraPiece(AggregateFunction f, const QString& valueField) {
  return u',' + FunctionKeyword(f) + nullAsZero(valueField) + QStringLiteral(" AS ") + FunctionColumnCaption(f);
}

// rpt stores "0" for an absent text, and these two convert between that and empty. A stored "0"
// therefore always reads back as none.
QString noneAsZero(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }
QString zeroAsNone(const QString& text) { return text == QStringLiteral("0") ? QString() : text; }

}  // namespace

// Position in kReportFunctions, which indexes the three word tables below. A value not among the
// five falls back to 4, the Sum entry.
int FunctionIndex(AggregateFunction f) {
  for (int i = 0; i < 5; ++i)
    if (kReportFunctions[i] == f) return i;
  return 4;
}

QString FunctionKeyword(AggregateFunction f) {
  static const char* const words[5] = {"MAX", "MIN", "COUNT", "AVG", "SUM"};
  return QString::fromLatin1(words[FunctionIndex(f)]);
}

QString FunctionChoiceCaption(AggregateFunction f) {
  static const char* const words[5] = {"最大值", "最小值", "计数", "平均值", "汇总"};
  return QString::fromUtf8(words[FunctionIndex(f)]);
}

QString FunctionColumnCaption(AggregateFunction f) {
  static const char* const words[5] = {"最大", "最小", "总数", "平均", "合计"};
  return QString::fromUtf8(words[FunctionIndex(f)]);
}

// An exact, case-sensitive match against the five keywords. Anything else gives nullopt, which
// ParseStoredScheme refuses.
std::optional<AggregateFunction> FunctionFromKeyword(const QString& keyword) {
  for (AggregateFunction f : kReportFunctions)
    if (FunctionKeyword(f) == keyword) return f;
  return std::nullopt;
}

QString FieldText(int block) { return QStringLiteral("第") + QString::number(block) + QStringLiteral("列"); }

// The size bounds allow one to six digits, so the number fits an int. A leading zero is refused,
// so "第0列" and "第07列" both give 0.
int BlockOfFieldText(const QString& text) {
  if (!text.startsWith(QStringLiteral("第")) || !text.endsWith(QStringLiteral("列")) || text.size() < 3 ||
      text.size() > 8)
    return 0;
  const QString digits = text.mid(1, text.size() - 2);
  for (QChar c : digits)
    if (c < u'0' || c > u'9') return 0;
  if (digits.startsWith(u'0')) return 0;
  return digits.toInt();
}

AggregateRequest BuildAggregateRequest(const ReportScheme& scheme) {
  AggregateRequest request;
  request.rowBlock = scheme.rowBlock;
  request.columnBlock = scheme.columnBlock;
  request.query = scheme.condition;
  // Further functions apply only to a single value block, and a cross-tab keeps just its main
  // function.
  if (scheme.valueBlocks.size() == 1) {
    request.values.push_back(AggregateColumn{scheme.function, scheme.valueBlocks[0]});
    if (!scheme.isCrossTab())
      for (AggregateFunction f : scheme.extraFunctions)
        request.values.push_back(AggregateColumn{f, scheme.valueBlocks[0]});
  } else if (!scheme.isCrossTab()) {
    // With several blocks, a grouped report gets one column per block, all using the main
    // function.
    for (int block : scheme.valueBlocks) request.values.push_back(AggregateColumn{scheme.function, block});
  }
  return request;
}

QStringList GroupedValueCaptions(const ReportScheme& scheme, const QStringList& valueMnemonics) {
  QStringList captions;
  // Follows the column order BuildAggregateRequest gives a grouped report, so caption i heads
  // aggregate i; a missing mnemonic gives an empty caption.
  if (scheme.valueBlocks.size() == 1) {
    captions << FunctionColumnCaption(scheme.function);
    for (AggregateFunction f : scheme.extraFunctions) captions << FunctionColumnCaption(f);
  } else {
    for (int i = 0; i < scheme.valueBlocks.size(); ++i) captions << valueMnemonics.value(i);
  }
  return captions;
}

QString ExtraColumnsText(const ReportScheme& scheme) {
  // Empty exactly where BuildAggregateRequest adds no further columns.
  if (scheme.isCrossTab() || scheme.valueBlocks.size() != 1) return QString();
  QString text;
  for (AggregateFunction f : scheme.extraFunctions) text += extraPiece(f, FieldText(scheme.valueBlocks[0]));
  return text;
}

QString ReportSqlText(const ReportScheme& scheme, const QString& conditionText, const QStringList& valueMnemonics,
                      bool savedForm) {
  const QString r = FieldText(scheme.rowBlock);
  const QString f = FunctionKeyword(scheme.function);
  const QString w = conditionText.isEmpty() ? QString() : QStringLiteral(" where ") + conditionText;
  const QString tail = QStringLiteral(" from pj_rec ") + w + QStringLiteral(" GROUP BY [") + r + u']';
  const QString v = scheme.valueBlocks.isEmpty() ? QString() : FieldText(scheme.valueBlocks[0]);
  if (scheme.isCrossTab()) {
    // A saved scheme computes as the wizard does, empty values as 0, so it
    // shows the same value expression.
    const QString value = QStringLiteral("(iif(isnull([") + v + QStringLiteral("]),0,") + v + QStringLiteral("))");
    return QStringLiteral("TRANSFORM ") + f + value + QStringLiteral(" SELECT [") + r + u']' + tail +
           QStringLiteral(" PIVOT [") + FieldText(scheme.columnBlock) + u']';
  }
  // For example, rows from block 2 and SUM of block 5 give "SELECT [第2列],SUM(…[第5列]…)", a name for
  // the column, any further columns, then " from pj_rec GROUP BY [第2列]". The saved form omits the
  // " as" name.
  if (scheme.valueBlocks.size() == 1) {
    QString main = f + nullAsZero(v);
    if (!savedForm) main += QStringLiteral(" as ") + FunctionColumnCaption(scheme.function);
    return QStringLiteral("SELECT [") + r + QStringLiteral("],") + main + ExtraColumnsText(scheme) + tail;
  }
  QStringList columns;
  for (int i = 0; i < scheme.valueBlocks.size(); ++i) {
    QString c = f + nullAsZero(FieldText(scheme.valueBlocks[i]));
    // The wizard form names each column by its block's mnemonic in brackets; the saved form has no
    // names.
    if (!savedForm) c += QStringLiteral(" as [") + valueMnemonics.value(i) + u']';
    columns << c;
  }
  return QStringLiteral("SELECT [") + r + QStringLiteral("],") + columns.join(u',') + tail;
}

// The inverse of ParseStoredScheme. A grouped report stores "0" as its column field, and value
// fields and captions are each stored as one CRLF-joined text.
StoredReportScheme ToStoredScheme(const QString& name, const ReportScheme& scheme, const QString& conditionText) {
  StoredReportScheme s;
  s.name = name;
  s.rowField = FieldText(scheme.rowBlock);
  s.columnField = scheme.isCrossTab() ? FieldText(scheme.columnBlock) : QStringLiteral("0");
  s.function = FunctionKeyword(scheme.function);
  s.extraColumns = noneAsZero(ExtraColumnsText(scheme));
  QStringList values;
  for (int b : scheme.valueBlocks) values << FieldText(b);
  s.valueFields = values.join(kLineBreak);
  s.condition = noneAsZero(conditionText);
  s.captions = scheme.captions.join(kLineBreak);
  return s;
}

ParsedReportScheme ParseStoredScheme(const StoredReportScheme& stored, const QList<dao::ColumnInfo>& columns) {
  ParsedReportScheme out;
  // Sets the message naming the scheme and returns a copy of out, so each check can end the parse
  // in one statement; ok() is then false.
  const auto refuse = [&](const QString& why) {
    out.error = QStringLiteral("报表方案【") + stored.name + QStringLiteral("】无法使用：") + why;
    return out;
  };
  ReportScheme& s = out.scheme;
  s.rowBlock = BlockOfFieldText(stored.rowField);
  if (s.rowBlock == 0) return refuse(QStringLiteral("行字块“") + stored.rowField + QStringLiteral("”无法识别"));
  const QString column = zeroAsNone(stored.columnField);
  if (!column.isEmpty()) {
    s.columnBlock = BlockOfFieldText(column);
    if (s.columnBlock == 0) return refuse(QStringLiteral("列字块“") + column + QStringLiteral("”无法识别"));
  }
  const std::optional<AggregateFunction> f = FunctionFromKeyword(stored.function);
  if (!f) return refuse(QStringLiteral("统计方式“") + stored.function + QStringLiteral("”无法识别"));
  s.function = *f;
  // An empty value-field text splits into one empty field, so a scheme with no value blocks is
  // refused here.
  for (const QString& field : stored.valueFields.split(kLineBreak)) {
    const int block = BlockOfFieldText(field);
    if (block == 0) return refuse(QStringLiteral("统计项目“") + field + QStringLiteral("”无法识别"));
    s.valueBlocks.push_back(block);
  }
  if (s.isCrossTab() && s.valueBlocks.size() != 1) return refuse(QStringLiteral("交叉表只能有一个统计项目"));
  QString extra = zeroAsNone(stored.extraColumns);
  if (!extra.isEmpty()) {
    if (s.isCrossTab() || s.valueBlocks.size() != 1)
      return refuse(QStringLiteral("附加统计列只用于单个统计项目的分组报表"));
    // Further functions are recognised only after the main one, in the wizard's order, each at the
    // front of what remains. With main MAX, the pieces COUNT then SUM are both removed. In the
    // order SUM, COUNT, the COUNT piece is left over and the scheme is refused.
    for (int i = FunctionIndex(s.function) + 1; i < 5; ++i) {
      const QString piece = extraPiece(kReportFunctions[i], FieldText(s.valueBlocks[0]));
      if (extra.startsWith(piece)) {
        s.extraFunctions.push_back(kReportFunctions[i]);
        extra.remove(0, piece.size());
      }
    }
    if (!extra.isEmpty()) return refuse(QStringLiteral("附加统计列无法识别：") + stored.extraColumns);
  }
  const QString condition = zeroAsNone(stored.condition);
  if (!condition.isEmpty()) {
    QString why;
    const std::optional<RecordQuery> query = ParseConditionText(condition, columns, &why);
    if (!query) return refuse(why);
    s.condition = *query;
  }
  // An empty captions text leaves captions empty, which means the computed ones are used.
  if (!stored.captions.isEmpty()) s.captions = stored.captions.split(kLineBreak);
  // The final check compiles the same request a run builds, against the database's columns.
  const CompiledAggregation check = CompileRecordAggregation(BuildAggregateRequest(s), columns);
  if (!check.ok()) return refuse(check.error);
  return out;
}

}  // namespace mh::reports
