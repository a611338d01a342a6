// A grouped report over the records of a bill type as data: the block whose values give the rows, optionally the block
// whose values give the columns of a cross-tab, and aggregates over number blocks.
#include "RecordAggregation.h"

#include "ExactSum.h"

namespace mh {

namespace {

const dao::ColumnInfo* columnOfBlock(const QList<dao::ColumnInfo>& columns, int block) {
  const QString name = QStringLiteral("第") + QString::number(block) + QStringLiteral("列");
  for (int i = 1; i < columns.size(); ++i)
    if (columns[i].name == name) return &columns[i];
  return nullptr;
}

const char* functionSql(AggregateFunction f) {
  switch (f) {
    case AggregateFunction::Max:
      return "MAX";
    case AggregateFunction::Min:
      return "MIN";
    case AggregateFunction::Count:
      return "COUNT";
    // Amounts add up as the decimals they were typed as, for the average
    // too; the store registers both functions on its connection.
    case AggregateFunction::Average:
      return kExactAverageFunction;
    case AggregateFunction::Sum:
      return kExactSumFunction;
  }
  return nullptr;
}

// A block's values as a report groups them: an empty text and no value
// are one group (they show alike, "" and "<>"). The function would drop
// the column's own comparison, so a text column compares again as every
// text column of a record file does: without regard to the case of A to Z.
QString groupKey(const dao::ColumnInfo& column) {
  return QStringLiteral("NULLIF(") + dao::quoteIdentifier(column.name) + QStringLiteral(", '')") +
         (column.kind == dao::ColumnKind::Text ? QStringLiteral(" COLLATE NOCASE") : QString());
}

QString tag(int block) { return QStringLiteral("【第") + QString::number(block) + QStringLiteral("列】"); }

}  // namespace

CompiledAggregation CompileRecordAggregation(const AggregateRequest& request,
                                             const QList<dao::ColumnInfo>& recordColumns) {
  CompiledAggregation out;
  const auto refuse = [&out](const QString& why) {
    out.sql.clear();
    out.params.clear();
    out.error = why;
    return out;
  };
  const dao::ColumnInfo* row = columnOfBlock(recordColumns, request.rowBlock);
  if (!row)
    return refuse(QStringLiteral("统计的行字块") + tag(request.rowBlock) + QStringLiteral("在记录数据库中没有列"));
  const dao::ColumnInfo* column = nullptr;
  if (request.columnBlock != 0) {
    column = columnOfBlock(recordColumns, request.columnBlock);
    if (!column)
      return refuse(QStringLiteral("统计的列字块") + tag(request.columnBlock) + QStringLiteral("在记录数据库中没有列"));
  }
  if (request.values.isEmpty()) return refuse(QStringLiteral("至少选择一个【统计项目】。"));

  QStringList selected{groupKey(*row)};
  if (column) selected << groupKey(*column);
  const QStringList keys = selected;
  for (const AggregateColumn& v : request.values) {
    const dao::ColumnInfo* value = columnOfBlock(recordColumns, v.block);
    if (!value) return refuse(QStringLiteral("统计项目") + tag(v.block) + QStringLiteral("在记录数据库中没有列"));
    if (value->kind != dao::ColumnKind::Double && value->kind != dao::ColumnKind::Integer)
      return refuse(QStringLiteral("统计项目") + tag(v.block) + QStringLiteral("不是数字型字块"));
    const char* f = functionSql(v.function);
    if (!f) return refuse(QStringLiteral("统计方式无效"));
    selected << QLatin1String(f) + QStringLiteral("(COALESCE(") + dao::quoteIdentifier(value->name) +
                    QStringLiteral(", 0))");
  }

  const CompiledQuery where = CompileRecordQuery(request.query, recordColumns);
  if (!where.ok()) return refuse(where.error);
  if (column)
    // Numbered by the database's own comparison of the keys, the one its
    // GROUP BY used, so the grid merges exactly what the groups merged.
    for (const QString& key : keys)
      selected << QStringLiteral("DENSE_RANK() OVER (ORDER BY ") + key + QLatin1Char(')');
  out.sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM pj_rec") +
            where.whereClause() + QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", ")) +
            QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
  out.params = where.params;
  return out;
}

}  // namespace mh
