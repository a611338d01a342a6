#pragma once
// Tables of a bill type's record database as template packages carry them:
// their layout, their column lists and the removal of repeated rows. Table
// and column names only enter SQL quoted; declared types only when they look
// like a type.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/DaoDatabase.h"

namespace mh::billtypes {

// The tables of a record database, as the program makes them.
inline const QStringList kRecordTableNames = {QStringLiteral("pj_rec"), QStringLiteral("photo"),
                                              QStringLiteral("rpt"), QStringLiteral("tj")};
// A record table's name in a package: this prefix and its own name.
inline constexpr const char* kPackageTablePrefix = "data_";
inline const QString kRecordTable = QStringLiteral("pj_rec");
inline const QString kPhotoTable = QStringLiteral("photo");
// The photo table's column naming the record a photo belongs to.
inline const QString kRecordNumberColumn = QStringLiteral("票据记录号");

// Where the column of that name (in any case) is in columns, -1 when absent.
int IndexOfColumn(const QList<dao::ColumnInfo>& columns, const QString& name);

// "schema"."table".
QString Qualified(const QString& schema, const QString& table);

// A declared type if it is a plain type name such as "TEXT(250)", "DOUBLE",
// "DATE"; "" for anything else.
QString SafeDeclaredType(const QString& declaredType);

// The statement that makes toSchema.toTable with the columns of columns: the
// first (ID) the automatic number, the others with their (safe) types.
QString CreateTableSql(const QString& toSchema, const QString& toTable, const QList<dao::ColumnInfo>& columns);

// Quoted names of columns[from..] joined by ",".
QString ColumnListSql(const QList<dao::ColumnInfo>& columns, int from = 0);

// The columns that tell two rows apart: every column but ID and the
// long-binary ones.
QList<dao::ColumnInfo> IdentityColumns(const QList<dao::ColumnInfo>& columns);

// Deletes every row of a package table (rpt, tj) equal in all identity
// columns to a row with a lower ID; returns the rows removed. Records
// (pj_rec) go through DuplicateRemoval, which takes their photos with them.
int RemoveDuplicateRows(dao::Database& db, const QString& schema, const QString& table);

}  // namespace mh::billtypes
