#pragma once
// Bringing a template package made by this or another installation into the
// main database and, when it carries records, into the bill type's record
// database.
//
// A package is outside input: it is read through a bound attachment, its
// tables are taken only under the names a package has, its bill code is
// checked like a typed one, rows get IDs of this installation (photos follow
// their records), and everything is written in one transaction over the main
// and the record database, so a refused or failed import changes nothing.
#include <QList>
#include <QString>
#include <QVector>
#include <memory>

#include "WizardServices.h"
#include "platform/DaoDatabase.h"

namespace mh::billtypes {

struct PackageRecordTable {
  int number = 0;           // its place among the package's record tables, from 1
  QString packageName;      // as the package names it, "data_pj_rec"
  QString name;             // the record table it fills, "pj_rec"
  QList<dao::ColumnInfo> columns;
};

struct PackageContents {
  QString code;             // the import code, "" when zhong is empty
  qint64 zhongId = 0;       // ID of the package row of that code
  int blocks = 0;           // package blocks of that code
  QVector<PackageRecordTable> recordTables;
};

// Reads and checks a package attached to db under alias. Throws dao::Error
// with the reason when the file is damaged, foreign, or names its bill type
// with a code that cannot be used.
PackageContents InspectPackage(dao::Database& db, const QString& alias);

enum class RecordChoice {
  None,     // the package carries no records, or they are not wanted
  Append,   // Yes: add them and remove repeated rows
  Replace,  // No: replace every row of each matching table
  Create    // the record database is missing: made from the package's tables
};

struct ImportedTable {
  enum class Outcome { Appended, Replaced, Created, Skipped };
  int number = 0;
  QString name;
  Outcome outcome = Outcome::Skipped;
  int rows = 0;  // rows of the package that are in the table afterwards
};

struct ImportSummary {
  int blocks = 0;  // blocks inserted
  QVector<ImportedTable> tables;
};

// Writes the package (attached to mainDb under alias) into the main database
// and, unless choice is None, the record database at recordDb (attached here;
// for Create the file must exist and be empty). One transaction. Throws
// dao::Error; nothing is changed then.
ImportSummary ImportPackage(const std::shared_ptr<dao::Database>& mainDb, const QString& alias,
                            const PackageContents& contents, const QString& recordDb, RecordChoice choice);

// The closing message's text after the first line.
QString SummaryTail(const ImportSummary& summary, RecordChoice choice, bool recordsDeclined);

// The import command of the tools panel. Returns true when the panel should
// be unloaded (false after a refused gate).
bool ImportTemplate(const WizardServices& services);

}  // namespace mh::billtypes
