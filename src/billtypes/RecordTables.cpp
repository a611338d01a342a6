// Tables of a bill type's record database as template packages carry them: their layout, their column lists and the
// removal of repeated rows.
#include "RecordTables.h"

#include <QRegularExpression>

#include "records/DuplicateRemoval.h"
#include "records/RecordStore.h"

namespace mh::billtypes {

// Both parts go through quoteIdentifier, so table and schema names enter SQL only quoted.
QString Qualified(const QString& schema, const QString& table) {
  return dao::quoteIdentifier(schema) + QLatin1Char('.') + dao::quoteIdentifier(table);
}

QString SafeDeclaredType(const QString& declaredType) {
  // The text is accepted as one or more words joined by single spaces, optionally followed
  // directly by one or two numbers in brackets: "TEXT(250)" and "DOUBLE PRECISION" pass, while
  // "TEXT DEFAULT 'x'" gives "".
  static const QRegularExpression plain(
      QStringLiteral("^[A-Za-z][A-Za-z0-9_]*( [A-Za-z][A-Za-z0-9_]*)*(\\(\\s*\\d+\\s*(,\\s*\\d+\\s*)?\\))?$"));
  const QString t = declaredType.trimmed();
  return plain.match(t).hasMatch() ? t : QString();
}

QString CreateTableSql(const QString& toSchema, const QString& toTable, const QList<dao::ColumnInfo>& columns) {
  QStringList definitions;
  for (int i = 0; i < columns.size(); ++i) {
    const QString name = dao::quoteIdentifier(columns[i].name);
    // The first column always becomes the automatic number, whatever its declared type; a later
    // column whose type is refused is written as a bare name, with no type at all.
    if (i == 0) {
      definitions << name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
      continue;
    }
    const QString type = SafeDeclaredType(columns[i].declaredType);
    definitions << (type.isEmpty() ? name : name + QLatin1Char(' ') + dao::columnDefinition(type));
  }
  return QStringLiteral("CREATE TABLE ") + Qualified(toSchema, toTable) + QStringLiteral(" (") +
         definitions.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString ColumnListSql(const QList<dao::ColumnInfo>& columns, int from) {
  QStringList names;
  for (int i = from; i < columns.size(); ++i) names << dao::quoteIdentifier(columns[i].name);
  return names.join(QLatin1Char(','));
}

int IndexOfColumn(const QList<dao::ColumnInfo>& columns, const QString& name) {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QList<dao::ColumnInfo> IdentityColumns(const QList<dao::ColumnInfo>& columns) {
  QList<dao::ColumnInfo> identity;
  // The loop starts at 1, which leaves out the ID column.
  for (int i = 1; i < columns.size(); ++i)
    if (columns[i].kind != dao::ColumnKind::Binary) identity << columns[i];
  return identity;
}

int RemoveDuplicateRows(dao::Database& db, const QString& schema, const QString& table) {
  // Records are handed to DuplicateRemoval with an empty table argument.
  if (table.compare(QLatin1String("pj_rec"), Qt::CaseInsensitive) == 0)
    return DuplicateRemoval::removeIn(db, schema, QString());
  const QList<dao::ColumnInfo> columns = db.columns(table, schema);
  const QList<dao::ColumnInfo> identity = IdentityColumns(columns);
  // A missing table, or one made only of ID and binary columns, removes nothing; an empty GROUP BY
  // list would not make a valid statement.
  if (columns.isEmpty() || identity.isEmpty()) return 0;
  const QString t = Qualified(schema, table);
  const QString id = dao::quoteIdentifier(columns[0].name);
  // For each group of equal identity values only the lowest ID survives: rows with IDs 3 and 7
  // that match keep 3 and lose 7.
  return db.execute(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE ") + id +
                    QStringLiteral(" NOT IN (SELECT min(") + id + QStringLiteral(") FROM ") + t +
                    QStringLiteral(" GROUP BY ") + ColumnListSql(identity) + QLatin1Char(')'));
}

}  // namespace mh::billtypes
