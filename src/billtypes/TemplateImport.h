#pragma once
// Bringing a template package made by this or another installation into the
// main database and, when it carries records, into the bill type's record
// database.
//
// A package is outside input. It is only ever read: attached read-only and
// immutable, so the engine neither writes it nor recovers it from any journal
// lying beside it, and nothing beside it is read or removed. Its tables are
// taken only under the names a package has, rows are copied column by column
// by name and every record value through the conversion a typed value gets,
// the record table it makes has one column per imported block, typed by its
// statistic role, and the others the layout of the record database template
// (never the package's; a package table that does not fit brings no rows,
// as for a table found), its bill code is
// checked like a typed one, rows get IDs of this installation (photos follow
// their records), and everything is written in one transaction over the main
// and the record database, so a refused, failed or cancelled import changes
// nothing.
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

#include "TemplatePackageReader.h"
#include "platform/DaoDatabase.h"

namespace mh::billtypes {

enum class RecordChoice {
  None,     // the package carries no records, or they are not wanted
  Append,   // Yes: add them and remove repeated rows
  Replace,  // No: replace every row of each matching table
  Create    // the record database is missing: made here, its tables laid out as a table found missing
};

struct ImportedTable {
  // Kept: the record database's own table stayed as it was, since the
  // package's records, which its rows go with, did not come. Absent: the
  // package has no record table (number 0).
  enum class Outcome { Appended, Replaced, Created, Skipped, Mismatched, Kept, Absent };
  int number = 0;
  QString name;
  Outcome outcome = Outcome::Skipped;
  int rows = 0;  // rows of the package that are in the table afterwards
};

struct ImportSummary {
  int blocks = 0;  // blocks inserted
  QVector<ImportedTable> tables;
  // A record database made by the import that could not take its place
  // once the rest was committed: the file and why; its records did not come.
  QString recordsNotPlaced;
};

// How messages call the rows of a table ("记录", "图片", "查询条件" ...).
QString RowsCalled(const QString& table);

// Rows done and the rows there are (an estimate); false stops the import,
// which then writes nothing.
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

// Writes the package (attached to mainDb under alias) into the main database
// and, unless choice is None, the record database at recordDb (attached here).
// One transaction. For Create the record database does not exist yet: it is
// made beside its place (RebuildScratchPath) and takes that place once the
// transaction is committed, so a run stopped at any moment leaves no record
// database of a bill type that is not there. Throws dao::Error; nothing is
// changed then (a stop by progress has the code SQLITE_INTERRUPT).
ImportSummary ImportPackage(const std::shared_ptr<dao::Database>& mainDb, const QString& alias,
                            const PackageContents& contents, const QString& recordDb, RecordChoice choice,
                            const ImportProgress& progress = {});

}  // namespace mh::billtypes
