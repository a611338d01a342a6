// Bringing a template package made by this or another installation into the main database and, when it carries
// records, into the bill type's record database.
#include "TemplateImport.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>

#include "BillTypeTable.h"
#include "RecordTables.h"
#include "billmodel/BlockNumber.h"
#include "common/DbFiles.h"
#include "platform/PathRules.h"
#include "platform/RenameWithoutReplacing.h"
#include "platform/SystemErrorText.h"
#include "records/RecordBulkCopy.h"
#include "records/RecordDatabaseBuilder.h"
#include "records/RecordStore.h"

namespace mh::billtypes {
namespace {

const QString kRecordAlias = QStringLiteral("records");
const QString kLayoutAlias = QStringLiteral("layout");
const QString kBillCodeColumn = QStringLiteral("票据代码");
const QString kJournalSuffix = QStringLiteral("-journal");

qint64 count(dao::Database& db, const QString& sql, const QVariantList& params = {}) {
  return db.scalar(sql, params).toLongLong();
}

// The highest ID the table has used, so that every new ID lies above it.
qint64 highestId(dao::Database& db, const QString& schema, const QString& table) {
  qint64 highest = count(db, QStringLiteral("SELECT coalesce(max(ID), 0) FROM ") + Qualified(schema, table));
  if (count(db, QStringLiteral("SELECT count(*) FROM ") + dao::quoteIdentifier(schema) +
                    QStringLiteral(".sqlite_master WHERE name = 'sqlite_sequence'")) > 0)
    highest = std::max(highest, count(db,
                                      QStringLiteral("SELECT coalesce(max(seq), 0) FROM ") +
                                          Qualified(schema, QStringLiteral("sqlite_sequence")) +
                                          QStringLiteral(" WHERE name = ?1 COLLATE NOCASE"),
                                      {table}));
  return highest;
}

// "第3列" -> 3, anything else -> 0.
int blockOfColumn(const QString& column) {
  static const QRegularExpression blockColumn(QStringLiteral("^第([1-9][0-9]{0,3})列$"));
  const auto m = blockColumn.match(column);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// How messages call a column of a record table.
QString columnLabel(const QString& table, const QString& column) {
  if (table == kRecordTable)
    if (const int block = blockOfColumn(column); block > 0) return QStringLiteral("字块") + QString::number(block);
  return QStringLiteral("“") + column + QStringLiteral("”");
}

}  // namespace

QString RowsCalled(const QString& table) {
  if (table == kRecordTable) return QStringLiteral("记录");
  if (table == kPhotoTable) return QStringLiteral("图片");
  if (table == QLatin1String("rpt")) return QStringLiteral("报表方案");
  if (table == QLatin1String("tj")) return QStringLiteral("查询条件");
  if (table == QLatin1String("zhong")) return QStringLiteral("票据种类");
  return QStringLiteral("打印字块");
}

namespace {

// The columns of a local table filled from the package table of the same
// layout, matched by name: the local columns (from `from`) with the package
// column of the same name as their source. Empty when a local column has no
// namesake in the package or, when exact, the package has a column the local
// table lacks.
QVector<RecordBulkCopy::Column> byName(const QString& table, const QList<dao::ColumnInfo>& local,
                                       const QList<dao::ColumnInfo>& package, int from, bool exact) {
  QVector<RecordBulkCopy::Column> columns;
  for (int i = from; i < local.size(); ++i) {
    const int source = IndexOfColumn(package, local[i].name);
    if (source < 0) return {};
    RecordBulkCopy::Column c;
    c.target = local[i].name;
    c.sourceSql = QStringLiteral("p.") + dao::quoteIdentifier(package[source].name);
    c.type = local[i];
    c.type.name = columnLabel(table, local[i].name);
    columns << c;
  }
  for (int i = from; exact && i < package.size(); ++i)
    if (IndexOfColumn(local, package[i].name) < 0) return {};
  return columns;
}

RecordBulkCopy::Column* columnNamed(QVector<RecordBulkCopy::Column>& columns, const QString& name) {
  for (RecordBulkCopy::Column& c : columns)
    if (c.target.compare(name, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// Copies one main-database table's rows of the bill type, by name, with the
// bill code of this installation.
int copyMainRows(RecordBulkCopy& copier, dao::Database& db, const QString& alias, const QString& table,
                 const QString& codeColumn, const PackageContents& contents) {
  const QList<dao::ColumnInfo> local = db.columns(table);
  QVector<RecordBulkCopy::Column> columns = byName(table, local, db.columns(table, alias), 1, false);
  if (columns.isEmpty()) throw NotATemplatePackage(QStringLiteral("数据表 %1 的列不全").arg(table));
  columnNamed(columns, codeColumn)->sourceSql = QStringLiteral("?1");
  const bool billType = table == QLatin1String("zhong");
  RecordBulkCopy::Source source;
  source.from = Qualified(alias, table) + QStringLiteral(" p");
  source.where = billType ? QStringLiteral("p.ID = ?2")
                          : QStringLiteral("p.") + dao::quoteIdentifier(codeColumn) + QStringLiteral(" = ?2");
  source.order = QStringLiteral("p.ID");
  source.row = QStringLiteral("p.ID");
  source.params = {contents.code, billType ? QVariant(contents.zhongId) : QVariant(contents.packageCode)};
  return copier.copy(dao::quoteIdentifier(table), columns, source, RowsCalled(table));
}

// Makes a record table that the record database lacks. Its layout never
// comes from the package: the record table has one column per block of the
// imported template, typed by the block's statistic role, as the statistics
// preparation makes it; the others take the layout of the record database
// template. A package table that does not fit it brings none of its rows.
void createRecordTable(dao::Database& db, const QString& table, const PackageContents& contents) {
  if (table != kRecordTable) {
    db.copyTable(kLayoutAlias, table, kRecordAlias, table, false);
    return;
  }
  QStringList definitions{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
  for (int i = 0; i < contents.roles.size(); ++i)
    definitions << dao::quoteIdentifier(RecordStore::columnName(storedNumberOf(i))) + QLatin1Char(' ') +
                       dao::columnDefinition(ColumnTypeOfRole(contents.roles[i]));
  db.execute(QStringLiteral("CREATE TABLE ") + Qualified(kRecordAlias, kRecordTable) + QStringLiteral(" (") +
             definitions.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

// Where the package's records go: each package ID moves by the same amount,
// so that all of them lie above every ID this installation has used and the
// photos can follow their records.
struct RecordIds {
  bool present = false;  // the package's records came
  qint64 shift = 0;      // new ID = package ID + shift
  qint64 base = 0;       // highest ID used before
};

RecordIds placeRecords(dao::Database& db, const QString& alias, const PackageRecordTable& source, bool fresh) {
  const QString from = Qualified(alias, source.packageName);
  if (!source.idIsRowKey) {
    const qint64 odd =
        count(db, QStringLiteral("SELECT count(*) FROM ") + from + QStringLiteral(" WHERE typeof(ID) <> 'integer'"));
    if (odd > 0) throw NotATemplatePackage(QStringLiteral("有%1条记录的记录号不是整数").arg(odd));
    if (count(db, QStringLiteral("SELECT count(*) - count(DISTINCT ID) FROM ") + from) > 0)
      throw NotATemplatePackage(QStringLiteral("有重复的记录号"));
  }
  RecordIds ids;
  ids.present = true;
  // A table made by this import has no IDs of its own: the package's stay.
  if (fresh) return ids;
  ids.base = highestId(db, kRecordAlias, kRecordTable);
  dao::Recordset range = db.query(QStringLiteral("SELECT min(ID), max(ID) FROM ") + from);
  if (range.eof() || range.value(0).isNull()) return ids;
  const qint64 low = range.value(0).toLongLong();
  const qint64 high = range.value(1).toLongLong();
  range.close();
  // Whole numbers well inside the engine's range, so the arithmetic below stays exact.
  constexpr qint64 kLimit = qint64(1) << 60;
  if (low < -kLimit || high > kLimit || ids.base > kLimit) throw NotATemplatePackage(QStringLiteral("记录号超出范围"));
  ids.shift = ids.base + 1 - low;
  return ids;
}

struct CopyResult {
  int inserted = 0;
  qint64 base = 0;
};

// True when the columns are the package table's own, one by one in its order.
bool sameColumnsInOrder(const QVector<RecordBulkCopy::Column>& columns, const PackageRecordTable& source) {
  if (columns.size() + 1 != source.columns.size()) return false;
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].target != source.columns[i + 1].name) return false;
  return true;
}

// Copies one package record table into the record table of the same name;
// fresh when this import made that table.
CopyResult copyRecordTable(RecordBulkCopy& copier, dao::Database& db, const QString& alias,
                           const PackageRecordTable& source, const QVector<RecordBulkCopy::Column>& matched,
                           const PackageContents& contents, RecordIds& records, bool fresh) {
  const QString target = Qualified(kRecordAlias, source.name);
  RecordBulkCopy::Source rows;
  rows.from = Qualified(alias, source.packageName) + QStringLiteral(" p");
  rows.order = QStringLiteral("p.ID");
  rows.row = QStringLiteral("p.ID");
  QVector<RecordBulkCopy::Column> columns = matched;
  const bool whole = fresh && sameColumnsInOrder(matched, source);
  if (whole) {
    rows.wholeTable = Qualified(alias, source.packageName);
    rows.wholeTableName = source.packageName;
    rows.wholeTableFile = contents.uri;
  }
  CopyResult result;
  if (source.name == kRecordTable) {
    records = placeRecords(db, alias, source, fresh);
    result.base = records.base;
    RecordBulkCopy::Column id;
    id.target = QStringLiteral("ID");
    id.sourceSql = records.shift == 0 ? QStringLiteral("p.ID") : QStringLiteral("p.ID + ?1");
    id.type = dao::describeColumn(QStringLiteral("ID"), QStringLiteral("INTEGER"));
    columns.prepend(id);
    if (records.shift != 0) rows.params = {records.shift};
    result.inserted = copier.copy(target, columns, rows, RowsCalled(source.name));
    return result;
  }
  result.base = highestId(db, kRecordAlias, source.name);
  if (source.name == kPhotoTable) {
    // A photo comes only with a record that came and stayed; any other would
    // hang under a record of this installation that it never belonged to.
    if (!records.present) return result;
    const QString number = QStringLiteral("p.") + dao::quoteIdentifier(kRecordNumberColumn);
    if (RecordBulkCopy::Column* c = columnNamed(columns, kRecordNumberColumn))
      c->sourceSql = QStringLiteral("CAST(CAST(") + number + QStringLiteral(" AS INTEGER) + ?1 AS TEXT)");
    if (RecordBulkCopy::Column* c = columnNamed(columns, kBillCodeColumn))
      c->sourceSql = QStringLiteral("CASE WHEN p.") + dao::quoteIdentifier(kBillCodeColumn) +
                     QStringLiteral(" = ?2 THEN ?3 ELSE p.") + dao::quoteIdentifier(kBillCodeColumn) +
                     QStringLiteral(" END");
    rows.where = QStringLiteral("trim(") + number + QStringLiteral(") GLOB '[0-9]*' AND NOT trim(") + number +
                 QStringLiteral(") GLOB '*[^0-9]*' AND EXISTS (SELECT 1 FROM ") +
                 Qualified(kRecordAlias, kRecordTable) + QStringLiteral(" r WHERE r.ID = CAST(") + number +
                 QStringLiteral(" AS INTEGER) + ?1 AND r.ID > ?4)");
    rows.params = {records.shift, contents.packageCode, contents.code, records.base};
    // In one piece only when the mapping above would change nothing: no
    // records moved, numbers written plainly, the bill code as it is.
    if (whole && records.shift == 0)
      rows.wholeTableCheck = number + QStringLiteral(" = CAST(CAST(") + number +
                             QStringLiteral(" AS INTEGER) AS TEXT) AND (p.") + dao::quoteIdentifier(kBillCodeColumn) +
                             QStringLiteral(" IS NULL OR p.") + dao::quoteIdentifier(kBillCodeColumn) +
                             QStringLiteral(" <> ?2 OR p.") + dao::quoteIdentifier(kBillCodeColumn) +
                             QStringLiteral(" = ?3 COLLATE BINARY)");
    else
      rows.wholeTable.clear();
    rows.wholeTableFile.clear();
    result.inserted = copier.copy(target, columns, rows, RowsCalled(source.name));
    return result;
  }
  result.inserted = copier.copy(target, columns, rows, RowsCalled(source.name));
  return result;
}

// Makes the empty file a new record database is written into, removing what
// a stopped run left under its name first, as the rebuild does: a journal
// left there would otherwise be played back into the new file.
void makeScratch(const QString& scratch) {
  QFile::remove(scratch);
  QFile::remove(scratch + kJournalSuffix);
  const int fd = ::open(QFile::encodeName(scratch).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0600);
  if (fd < 0)
    throw dao::Error(QStringLiteral("无法建立记录数据库") + QDir::toNativeSeparators(scratch) + QStringLiteral("：") +
                         SystemErrorText(errno),
                     dao::ErrorKind::Refused);
  ::close(fd);
}

// A failed or stopped import leaves no scratch file.
void dropScratch(dao::Database& db, const QString& scratch) {
  try {
    if (!db.attachedAlias(scratch).isEmpty()) db.detach(kRecordAlias);
  } catch (const dao::Error&) {
    // Still attached: the file goes all the same, the connection is closed next.
  }
  QFile::remove(scratch);
  QFile::remove(scratch + kJournalSuffix);
}

// Puts the committed record database in its place, never over a file another
// program made there meanwhile. "" when it is there, else why not (the
// scratch file is then gone, the import's records with it).
QString placeRecordDatabase(dao::Database& db, const QString& scratch, const QString& recordDb) {
  db.detach(kRecordAlias);
  bool clash = false;
  if (RenameWithoutReplacing(scratch, recordDb, clash)) {
    SyncFolderEntries(QFileInfo(recordDb).absolutePath());
    return QString();
  }
  const int error = clash ? EEXIST : errno;
  dropScratch(db, scratch);
  return QDir::toNativeSeparators(recordDb) + QStringLiteral("：") + SystemErrorText(error);
}

// The record database template, whose layout tables made by an import take.
QString recordLayoutTemplate() { return paths::inProgramFolder(QStringLiteral("data/mhpy_data.dat")); }

ImportSummary importInto(const std::shared_ptr<dao::Database>& mainDb, const QString& alias,
                         const PackageContents& contents, const QString& recordDb, RecordChoice choice,
                         const ImportProgress& progress) {
  dao::Database& db = *mainDb;
  const bool withRecords = choice != RecordChoice::None && !contents.recordTables.isEmpty();
  if (withRecords) {
    // Files are attached before the transaction begins, as the engine requires.
    if (db.attachedAlias(recordDb).isEmpty()) db.attach(recordDb, kRecordAlias);
    bool needsLayout = false;
    for (const PackageRecordTable& t : contents.recordTables)
      needsLayout = needsLayout || (t.name != kRecordTable && !db.tableExists(t.name, kRecordAlias));
    if (needsLayout) {
      if (const QString reason = CheckRecordDatabaseTemplate(recordLayoutTemplate()); !reason.isEmpty())
        throw dao::Error(reason);
      AttachPackage(db, recordLayoutTemplate(), kLayoutAlias);
    }
  }

  // Rows there are, for the progress: from the key's range where the ID is
  // the table's key (no need to read the table for it), else counted.
  qint64 total = 0;
  if (progress && withRecords)
    for (const PackageRecordTable& t : contents.recordTables)
      total += count(db, t.idIsRowKey ? QStringLiteral("SELECT coalesce(max(ID) - min(ID) + 1, 0) FROM ") +
                                            Qualified(alias, t.packageName)
                                      : QStringLiteral("SELECT count(*) FROM ") + Qualified(alias, t.packageName));
  RecordBulkCopy copier(db, progress ? RecordBulkCopy::Progress([&](qint64 done) { return progress(done, total); })
                                     : RecordBulkCopy::Progress());

  ImportSummary summary;
  dao::Transaction transaction = mainDb->transaction();
  db.execute(sql::DeleteBillTypeRows(), {contents.code});
  db.execute(sql::DeleteBlocksOf(), {contents.code});
  copyMainRows(copier, db, alias, QStringLiteral("zhong"), kBillCodeColumn, contents);
  summary.blocks = copyMainRows(copier, db, alias, QStringLiteral("shuxing"), QStringLiteral("隶属票种"), contents);

  if (withRecords) {
    // Records first, so that photos know where their records went.
    QVector<PackageRecordTable> order = contents.recordTables;
    std::stable_sort(order.begin(), order.end(), [](const PackageRecordTable& a, const PackageRecordTable& b) {
      return a.name == kRecordTable && b.name != kRecordTable;
    });
    if (order.isEmpty() || order.first().name != kRecordTable) {
      // The package has no record table (none, a view, one of another name):
      // no records come, as when theirs do not fit, and the record database
      // still gets its record table, laid out from the blocks, so that
      // records can be saved and counted.
      if (!db.tableExists(kRecordTable, kRecordAlias)) createRecordTable(db, kRecordTable, contents);
      ImportedTable missing;
      missing.name = kRecordTable;
      missing.outcome = ImportedTable::Outcome::Absent;
      summary.tables << missing;
    }
    RecordIds records;
    for (const PackageRecordTable& t : order) {
      ImportedTable done;
      done.number = t.number;
      done.name = t.name;
      // A table made here is held to the package as one found is: records
      // that do not fit the blocks stay out, with their photos.
      const bool created = !db.tableExists(t.name, kRecordAlias);
      if (created) createRecordTable(db, t.name, contents);
      if (db.columns(t.name, kRecordAlias).size() != t.columns.size()) {
        done.outcome = ImportedTable::Outcome::Skipped;
        summary.tables << done;
        continue;
      } else if (t.name != kRecordTable && !records.present) {
        // Photos, saved conditions and saved reports go with the records:
        // while the package's records stay out, the record database's own
        // stay as they are, neither replaced nor mixed with the package's.
        done.outcome = ImportedTable::Outcome::Kept;
        summary.tables << done;
        continue;
      } else if (created) {
        done.outcome = ImportedTable::Outcome::Created;
      } else if (choice == RecordChoice::Replace) {
        done.outcome = ImportedTable::Outcome::Replaced;
      } else {
        done.outcome = ImportedTable::Outcome::Appended;
      }
      const QVector<RecordBulkCopy::Column> matched =
          byName(t.name, db.columns(t.name, kRecordAlias), t.columns, 1, true);
      if (matched.isEmpty()) {
        done.outcome = ImportedTable::Outcome::Mismatched;
        summary.tables << done;
        continue;
      }
      if (done.outcome == ImportedTable::Outcome::Replaced)
        db.execute(QStringLiteral("DELETE FROM ") + Qualified(kRecordAlias, t.name));
      const CopyResult copied = copyRecordTable(copier, db, alias, t, matched, contents, records,
                                                done.outcome == ImportedTable::Outcome::Created);
      done.rows = copied.inserted;
      if (choice == RecordChoice::Append && t.name != kPhotoTable) {
        RemoveDuplicateRows(db, kRecordAlias, t.name);
        done.rows = static_cast<int>(count(db,
                                           QStringLiteral("SELECT count(*) FROM ") + Qualified(kRecordAlias, t.name) +
                                               QStringLiteral(" WHERE ID > ?1"),
                                           {copied.base}));
      }
      summary.tables << done;
    }
  }
  transaction.commit();
  std::sort(summary.tables.begin(), summary.tables.end(),
            [](const ImportedTable& a, const ImportedTable& b) { return a.number < b.number; });
  return summary;
}

}  // namespace

ImportSummary ImportPackage(const std::shared_ptr<dao::Database>& mainDb, const QString& alias,
                            const PackageContents& contents, const QString& recordDb, RecordChoice choice,
                            const ImportProgress& progress) {
  dao::Database& db = *mainDb;
  const bool withRecords = choice != RecordChoice::None && !contents.recordTables.isEmpty();
  // A record database made here is written beside its place and put there
  // only once the import is committed: a run stopped before leaves nothing
  // at the bill type's record database, only the scratch file, which the
  // next start removes (RemoveUnfinishedWrites).
  const QString scratch = withRecords && choice == RecordChoice::Create ? RebuildScratchPath(recordDb) : QString();
  if (!scratch.isEmpty()) makeScratch(scratch);
  try {
    ImportSummary summary = importInto(mainDb, alias, contents, scratch.isEmpty() ? recordDb : scratch, choice, progress);
    if (!scratch.isEmpty()) summary.recordsNotPlaced = placeRecordDatabase(db, scratch, recordDb);
    return summary;
  } catch (...) {
    if (!scratch.isEmpty()) dropScratch(db, scratch);
    throw;
  }
}

}  // namespace mh::billtypes
