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
// tables it makes take their column types from the blocks' statistic roles
// or the record database template (never from the package), its bill code is
// checked like a typed one, rows get IDs of this installation (photos follow
// their records), and everything is written in one transaction over the main
// and the record database, so a refused, failed or cancelled import changes
// nothing.
#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

#include "WizardServices.h"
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
  QVector<StatisticRole> roles;  // statistic role of each package block by number (index 0 unused)
  QVector<PackageRecordTable> recordTables;
  QString uri;  // the package file as a read-only, immutable URI
};

// The URI under which a package file is read: read-only and immutable.
QString PackageUri(const QString& path);

// Attaches the package file at path to db under alias, read-only and
// immutable. Throws dao::Error when it is no usable file.
void AttachPackage(dao::Database& db, const QString& path, const QString& alias);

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
  enum class Outcome { Appended, Replaced, Created, Skipped, Mismatched };
  int number = 0;
  QString name;
  Outcome outcome = Outcome::Skipped;
  int rows = 0;  // rows of the package that are in the table afterwards
};

struct ImportSummary {
  int blocks = 0;  // blocks inserted
  QVector<ImportedTable> tables;
};

// Rows done and the rows there are (an estimate); false stops the import,
// which then writes nothing.
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

// Writes the package (attached to mainDb under alias) into the main database
// and, unless choice is None, the record database at recordDb (attached here;
// for Create the file must exist and be empty). One transaction. Throws
// dao::Error; nothing is changed then (a stop by progress has the code
// SQLITE_INTERRUPT).
ImportSummary ImportPackage(const std::shared_ptr<dao::Database>& mainDb, const QString& alias,
                            const PackageContents& contents, const QString& recordDb, RecordChoice choice,
                            const ImportProgress& progress = {});

// The closing message's text after the first line.
QString SummaryTail(const ImportSummary& summary, RecordChoice choice, bool recordsDeclined);

// What to tell the user about a failed import: the layer's own refusals as
// they are, the engine's failures in plain words (never its SQL).
QString ImportFailureText(const dao::Error& error);

// The import command of the tools panel. Returns true when the panel should
// be unloaded (false after a refused gate).
bool ImportTemplate(const WizardServices& services);

}  // namespace mh::billtypes
