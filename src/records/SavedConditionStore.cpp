// The saved query conditions of a bill type: table tj of its record database, one row per stored condition.
#include "SavedConditionStore.h"

#include <QFile>

#include "platform/DaoDatabase.h"
#include "platform/DaoRecordset.h"

namespace mh {

namespace {

// An invalid or Null column gives a null QString, the row struct's marker for a column that takes
// no part. Any other value goes through toString.
QString textOf(const dao::Recordset& rs, int column) {
  const QVariant v = rs.value(column);
  return v.isValid() && !v.isNull() ? v.toString() : QString();
}

}  // namespace

// Only field[1] and field[2] decide the count, so every row has at least one condition. An empty
// field[1] gives 1 even when field[2] is set: fields {"3", "", "5"} count as 1.
int SavedConditionRow::conditionCount() const {
  if (field[1].isEmpty()) return 1;
  return field[2].isEmpty() ? 2 : 3;
}

SavedConditionStore::SavedConditionStore(QString recordDatabasePath) : path_(std::move(recordDatabasePath)) {}

bool SavedConditionStore::exists() const { return QFile::exists(path_); }

// Without a record database this returns an empty list instead of throwing. Each call opens its
// own connection.
QStringList SavedConditionStore::names() const {
  QStringList out;
  if (!exists()) return out;
  auto db = dao::Database::open(path_);
  for (dao::Recordset rs = db->query(QStringLiteral("SELECT [条件名] FROM tj ORDER BY ID")); !rs.eof(); rs.moveNext())
    out << textOf(rs, 0);
  return out;
}

std::optional<SavedConditionRow> SavedConditionStore::load(const QString& name) const {
  if (!exists()) return std::nullopt;
  auto db = dao::Database::open(path_);
  // The selected columns are in a fixed order that the index arithmetic below relies on: 0 name,
  // 1..3 fields, 4..6 operators, 7..8 connectors, 9..11 delimiter codes, 12..14 values. ORDER BY
  // ID with LIMIT 1 picks the lowest-ID row of a name stored more than once.
  dao::Recordset rs = db->query(
      QStringLiteral(
          "SELECT [条件名],[字段1],[字段3],[字段5],[关系2],[关系4],[关系6],[并或1],[并或2],"
          "[前后缀1],[前后缀2],[前后缀3],[文本1],[文本2],[文本3] FROM tj WHERE [条件名] = ? ORDER BY ID LIMIT 1"),
      {name});
  if (rs.eof()) return std::nullopt;
  SavedConditionRow row;
  row.name = textOf(rs, 0);
  // For k = 1 this reads field from column 2, operator from 5, code from 10 and value from 13.
  for (int k = 0; k < 3; ++k) {
    row.field[k] = textOf(rs, 1 + k);
    row.op[k] = textOf(rs, 4 + k);
    row.delimiterCode[k] = textOf(rs, 9 + k);
    row.value[k] = textOf(rs, 12 + k);
  }
  row.join[0] = textOf(rs, 7);
  row.join[1] = textOf(rs, 8);
  return row;
}

void SavedConditionStore::save(const SavedConditionRow& row) const {
  // Unlike names, load and remove, which give empty results without a record database, saving
  // throws.
  if (!exists()) throw dao::Error(QStringLiteral("还没有记录数据库，无法保存条件。"));
  const int n = row.conditionCount();
  static const char* const fieldCols[3] = {"[字段1]", "[字段3]", "[字段5]"};
  static const char* const opCols[3] = {"[关系2]", "[关系4]", "[关系6]"};
  static const char* const joinCols[2] = {"[并或1]", "[并或2]"};
  static const char* const codeCols[3] = {"[前后缀1]", "[前后缀2]", "[前后缀3]"};
  static const char* const valueCols[3] = {"[文本1]", "[文本2]", "[文本3]"};
  // Only the columns of the n conditions taking part are listed, with n - 1 connectors. For n = 2
  // that is 条件名, 字段1, 字段3, 关系2, 关系4, 并或1, 前后缀1, 前后缀2, 文本1, 文本2: ten columns, ten bound values.
  QStringList columns{QStringLiteral("[条件名]")};
  QVariantList values{row.name};
  for (int k = 0; k < n; ++k) columns << QString::fromUtf8(fieldCols[k]), values << row.field[k];
  for (int k = 0; k < n; ++k) columns << QString::fromUtf8(opCols[k]), values << row.op[k];
  for (int k = 0; k + 1 < n; ++k) columns << QString::fromUtf8(joinCols[k]), values << row.join[k];
  for (int k = 0; k < n; ++k) columns << QString::fromUtf8(codeCols[k]), values << row.delimiterCode[k];
  for (int k = 0; k < n; ++k) columns << QString::fromUtf8(valueCols[k]), values << row.value[k];
  QStringList marks;
  // One "?" per column keeps placeholders and values in step, so no value ever enters the SQL
  // text.
  for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  auto db = dao::Database::open(path_);
  db->execute(
      QStringLiteral("INSERT INTO tj (") + columns.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')',
      values);
}

int SavedConditionStore::remove(const QString& name) const {
  if (!exists()) return 0;
  auto db = dao::Database::open(path_);
  // Every row with that name goes; the count is what execute reports for the delete.
  return db->execute(QStringLiteral("DELETE FROM tj WHERE [条件名] = ?"), {name});
}

}  // namespace mh
