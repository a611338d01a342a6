// The saved report schemes of a bill type: table rpt of its record database.
#include "ReportSchemeStore.h"

#include <QFileInfo>

#include "common/DbFiles.h"
#include "platform/DaoDatabase.h"
#include "platform/DaoRecordset.h"

namespace mh {

ReportSchemeStore::ReportSchemeStore(QString recordDatabasePath) : path_(std::move(recordDatabasePath)) {}

// An empty path or anything that is not a regular file makes the readers return empty, nullopt or
// 0 without opening a file.
bool ReportSchemeStore::exists() const { return !path_.isEmpty() && QFileInfo(path_).isFile(); }

QStringList ReportSchemeStore::names() const {
  QStringList names;
  if (!exists()) return names;
  auto db = OpenDataFile(path_);
  // Sorted by name and then by ID, so a name saved twice appears once for each row.
  dao::Recordset rs = db->query(QStringLiteral("SELECT [报表名] FROM rpt ORDER BY [报表名], ID"));
  for (; !rs.eof(); rs.moveNext()) names << rs.text(0);
  return names;
}

std::optional<StoredReportScheme> ReportSchemeStore::find(const QString& name) const {
  if (!exists()) return std::nullopt;
  auto db = OpenDataFile(path_);
  // Sorting by ID with LIMIT 1 picks the lowest-ID row of that name when it was saved more than
  // once.
  dao::Recordset rs = db->query(QStringLiteral("SELECT [报表名], R, C, cal, [add], SJ, tiaojian, BT FROM rpt "
                                               "WHERE [报表名]=? ORDER BY ID LIMIT 1"),
                                {name});
  if (rs.eof()) return std::nullopt;
  // The text indexes follow the SELECT's column order, which matches the struct's field order.
  return StoredReportScheme{rs.text(0), rs.text(1), rs.text(2), rs.text(3),
                            rs.text(4), rs.text(5), rs.text(6), rs.text(7)};
}

void ReportSchemeStore::add(const StoredReportScheme& s) const {
  // Unlike the readers, this opens the file without checking exists().
  auto db = OpenDataFile(path_);
  db->execute(QStringLiteral("INSERT INTO rpt ([报表名], R, C, cal, [add], SJ, tiaojian, BT) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {s.name, s.rowField, s.columnField, s.function, s.extraColumns, s.valueFields, s.condition, s.captions});
}

int ReportSchemeStore::remove(const QString& name) const {
  if (!exists()) return 0;
  auto db = OpenDataFile(path_);
  // Returns the engine's count of deleted rows, which is 0 when no row has that name.
  return db->execute(QStringLiteral("DELETE FROM rpt WHERE [报表名]=?"), {name});
}

}  // namespace mh
