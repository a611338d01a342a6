#pragma once
// Reading a template package: attaching the file read-only and immutable, and
// checking what it holds before anything is written (what an import trusts
// of it, see TemplateImport.h).
#include <QList>
#include <QString>
#include <QVector>

#include "billmodel/StatisticRoleCode.h"
#include "platform/DaoDatabase.h"

namespace mh::billtypes {

struct PackageRecordTable {
  int number = 0;       // its place among the package's record tables, from 1
  QString packageName;  // as the package names it, "data_pj_rec"
  QString name;         // the record table it fills, "pj_rec"
  QList<dao::ColumnInfo> columns;
  bool idIsRowKey = false;  // ID is the table's own integer key: unique whole numbers
};

struct PackageContents {
  QString code;          // the import code as this installation stores it, "" when zhong is empty
  QString packageCode;   // the code as the package holds it
  qint64 zhongId = 0;    // ID of the package row of that code
  int blocks = 0;        // package blocks of that code
  // roles[blockIndexOf(n)] = statistic role of block n, the blocks numbered
  // as the program opens them (in the order of [字块序号]); one per block.
  QVector<StatisticRole> roles;
  QVector<PackageRecordTable> recordTables;
  QString uri;  // the package file as a read-only, immutable URI
};

// The refusal of a file that is no template package, naming what is wrong.
dao::Error NotATemplatePackage(const QString& detail);

// The URI under which a package file is read: read-only and immutable.
QString PackageUri(const QString& path);

// Attaches the package file at path to db under alias, read-only and
// immutable. Throws dao::Error when it is no usable file.
void AttachPackage(dao::Database& db, const QString& path, const QString& alias);

// Reads and checks a package attached to db under alias. Throws dao::Error
// with the reason when the file is damaged, foreign, or names its bill type
// with a code that cannot be used.
PackageContents InspectPackage(dao::Database& db, const QString& alias);

}  // namespace mh::billtypes
