#pragma once
// Making and extending the record database of a bill type.
//
// "新" builds the file anew from the delivered empty template: the template is
// copied to a scratch file beside the target, given one typed column per
// block, the first record is stored there, and only the finished file takes
// the target's place (an existing file is first kept as a backup set, with
// its list, that the restore puts back). An existing file another program
// reads or writes is not replaced: that program would go on writing into the
// old file and its work would be lost; the file is locked against every
// other program before anything is made and until the new file is in place
// (dao::LiveFileLocks, as the restore does), and its kept copy is taken
// under that lock. "补" adds the block
// columns the file lacks, keeping its records, in one transaction with the
// record it stores. Either way a failure leaves the target as it was: no
// half-made file, no half-added columns, no backup set.
#include <QString>
#include <QVector>
#include <functional>

#include "billmodel/StatisticRole.h"

namespace mh {

class RecordToStore;

enum class RecordDatabaseMode { New, Supplement };

// The column type of a statistic role: dates DATE, amounts DOUBLE, else TEXT(250).
QString ColumnTypeOfRole(StatisticRole role);

struct RecordDatabaseBuild {
  RecordDatabaseMode mode = RecordDatabaseMode::New;
  QString templatePath;  // data/mhpy_data.dat
  QString targetPath;    // data/data_<code>.dat
  // Backup set an existing target is kept in before "新" replaces it (made
  // here; "_2", "_3" ... appended when it exists).
  QString backupFolder;
  // roles[blockIndexOf(n)] = statistic role of block n.
  QVector<StatisticRole> roles;
  // The record on screen, stored into the new or extended file inside the
  // build's transaction; null = store nothing. Must outlive the build.
  RecordToStore* storeRecord = nullptr;
  // Run once everything else is done and cannot fail any more for want of
  // a lock: the old file kept, the new one ready to take its place ("新")
  // or the columns added and the record stored but not committed ("补").
  // "" lets the build finish; a text stops it with nothing changed and is
  // its error.
  std::function<QString()> beforePlacing;
};

struct RecordDatabaseBuildResult {
  bool ok = false;
  QString error;       // what went wrong, for the user
  QString backupCopy;  // the replaced file's copy in its set, "" = there was none
  qint64 recordId = 0;
  int addedColumns = 0;
};

RecordDatabaseBuildResult BuildRecordDatabase(const RecordDatabaseBuild& build);

// "" when path is a usable record database template, else the reason naming it.
QString CheckRecordDatabaseTemplate(const QString& path);

}  // namespace mh
