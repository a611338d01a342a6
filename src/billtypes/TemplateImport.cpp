#include "TemplateImport.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <limits>

#include "BillCodeRules.h"
#include "BillTypeTable.h"
#include "BusyCursor.h"
#include "CategoryFile.h"
#include "RecordTables.h"
#include "TemplateImportProgress.h"
#include "common/BillCode.h"
#include "common/DbFiles.h"
#include "common/MainDatabasePath.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "records/RecordBulkCopy.h"
#include "records/RecordDatabaseBuilder.h"
#include "records/RecordStore.h"

namespace mh::billtypes {
namespace {

const QString kPackageFilter = QStringLiteral("模板文件(*.mhpy) (*.mhpy *.MHPY)");
const QString kRecordAlias = QStringLiteral("records");
const QString kLayoutAlias = QStringLiteral("layout");
const QString kRecordNumberColumn = QStringLiteral("票据记录号");
const QString kBillCodeColumn = QStringLiteral("票据代码");
const QString kRecordTable = QStringLiteral("pj_rec");
const QString kPhotoTable = QStringLiteral("photo");

dao::Error foreign(const QString& detail) { return dao::Error(QStringLiteral("这不是有效的模板文件：") + detail); }

int indexOfColumn(const QList<dao::ColumnInfo>& columns, const QString& name) {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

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

// How messages call the rows of a table.
QString rowsCalled(const QString& table) {
  if (table == kRecordTable) return QStringLiteral("记录");
  if (table == kPhotoTable) return QStringLiteral("图片");
  if (table == QLatin1String("rpt")) return QStringLiteral("报表方案");
  if (table == QLatin1String("tj")) return QStringLiteral("查询条件");
  if (table == QLatin1String("zhong")) return QStringLiteral("票据种类");
  return QStringLiteral("打印字块");
}

// The columns of a local table filled from the package table of the same
// layout, matched by name: the local columns (from `from`) with the package
// column of the same name as their source. Empty when a local column has no
// namesake in the package or, when exact, the package has a column the local
// table lacks.
QVector<RecordBulkCopy::Column> byName(const QString& table, const QList<dao::ColumnInfo>& local,
                                       const QList<dao::ColumnInfo>& package, int from, bool exact) {
  QVector<RecordBulkCopy::Column> columns;
  for (int i = from; i < local.size(); ++i) {
    const int source = indexOfColumn(package, local[i].name);
    if (source < 0) return {};
    RecordBulkCopy::Column c;
    c.target = local[i].name;
    c.sourceSql = QStringLiteral("p.") + dao::quoteIdentifier(package[source].name);
    c.type = local[i];
    c.type.name = columnLabel(table, local[i].name);
    columns << c;
  }
  for (int i = from; exact && i < package.size(); ++i)
    if (indexOfColumn(local, package[i].name) < 0) return {};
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
  if (columns.isEmpty()) throw foreign(QStringLiteral("数据表 %1 的列不全").arg(table));
  columnNamed(columns, codeColumn)->sourceSql = QStringLiteral("?1");
  const bool billType = table == QLatin1String("zhong");
  RecordBulkCopy::Source source;
  source.from = Qualified(alias, table) + QStringLiteral(" p");
  source.where = billType ? QStringLiteral("p.ID = ?2")
                          : QStringLiteral("p.") + dao::quoteIdentifier(codeColumn) + QStringLiteral(" = ?2");
  source.order = QStringLiteral("p.ID");
  source.row = QStringLiteral("p.ID");
  source.params = {contents.code, billType ? QVariant(contents.zhongId) : QVariant(contents.packageCode)};
  return copier.copy(dao::quoteIdentifier(table), columns, source, rowsCalled(table));
}

// Makes a record table that the record database lacks. Its layout never
// comes from the package: the record table gets one column per package
// column, typed by the statistic role of its block (text for any other), the
// others the layout of the record database template.
void createRecordTable(dao::Database& db, const PackageRecordTable& source, const PackageContents& contents) {
  if (source.name != kRecordTable) {
    db.copyTable(kLayoutAlias, source.name, kRecordAlias, source.name, false);
    return;
  }
  QStringList definitions{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
  for (int i = 1; i < source.columns.size(); ++i) {
    const int block = blockOfColumn(source.columns[i].name);
    const StatisticRole role = block > 0 && block < contents.roles.size() ? contents.roles[block] : StatisticRole::None;
    definitions << dao::quoteIdentifier(source.columns[i].name) + QLatin1Char(' ') +
                       dao::columnDefinition(ColumnTypeOfRole(role));
  }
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
    if (odd > 0) throw foreign(QStringLiteral("有%1条记录的记录号不是整数").arg(odd));
    if (count(db, QStringLiteral("SELECT count(*) - count(DISTINCT ID) FROM ") + from) > 0)
      throw foreign(QStringLiteral("有重复的记录号"));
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
  if (low < -kLimit || high > kLimit || ids.base > kLimit) throw foreign(QStringLiteral("记录号超出范围"));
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
    result.inserted = copier.copy(target, columns, rows, rowsCalled(source.name));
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
    result.inserted = copier.copy(target, columns, rows, rowsCalled(source.name));
    return result;
  }
  result.inserted = copier.copy(target, columns, rows, rowsCalled(source.name));
  return result;
}

QString canonical(const QString& path) {
  const QFileInfo info(path);
  return info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
}

// The record database template, whose layout tables made by an import take.
QString recordLayoutTemplate() { return paths::inProgramFolder(QStringLiteral("data/mhpy_data.dat")); }

// Asks for the name of a category the package's bill type belongs to and this
// installation does not know. Returns false when the user cancelled.
bool askCategoryName(const QString& categoryCode, const QString& billCode, QString& name, QWidget* owner) {
  name.clear();
  for (;;) {
    QString typed = name;
    if (!dialogs().input(QStringLiteral("模板【") + billCode + QStringLiteral("】属于票据大类【") + categoryCode +
                             QStringLiteral("】，本机还没有这个大类。\r\n请输入这个大类的名称（") +
                             QString::number(kMaxCategoryNameLength) + QStringLiteral("个字以内）："),
                         QStringLiteral("导入模板数据"), typed, owner))
      return false;
    if (const QString reason = CategoryNameRefusal(typed); !reason.isEmpty()) {
      dialogs().warn(reason);
      name = typed;
      continue;
    }
    name = typed.trimmed();
    return true;
  }
}

}  // namespace

QString PackageUri(const QString& path) {
  // Read-only and immutable: no lock, no journal or WAL file beside it is
  // looked at, and the engine never writes, rolls back or deletes anything.
  return QString::fromUtf8(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded()) +
         QStringLiteral("?mode=ro&immutable=1");
}

void AttachPackage(dao::Database& db, const QString& path, const QString& alias) {
  const QFileInfo info(path);
  if (!info.isFile()) throw dao::Error(QStringLiteral("找不到模板文件：") + QDir::toNativeSeparators(path));
  if (!sqlite3_compileoption_used("USE_URI")) throw dao::Error(QStringLiteral("本机的数据库引擎不能只读打开模板文件"));
  const QString uri = PackageUri(path);
  try {
    db.execute(QStringLiteral("ATTACH DATABASE ?1 AS ") + dao::quoteIdentifier(alias), {uri});
  } catch (const dao::Error&) {
    throw foreign(QStringLiteral("打不开这个文件"));
  }
  if (sqlite3_db_readonly(db.handle(), alias.toUtf8().constData()) != 1) {
    db.detach(alias);
    throw dao::Error(QStringLiteral("本机的数据库引擎不能只读打开模板文件"));
  }
  try {
    db.scalar(QStringLiteral("SELECT count(*) FROM ") + dao::quoteIdentifier(alias) + QStringLiteral(".sqlite_master"));
  } catch (const dao::Error&) {
    db.detach(alias);
    throw foreign(QStringLiteral("不是可用的数据库文件"));
  }
}

PackageContents InspectPackage(dao::Database& db, const QString& alias) {
  const QString schema = dao::quoteIdentifier(alias);
  for (const QString& table : {QStringLiteral("zhong"), QStringLiteral("shuxing")}) {
    if (!db.tableExists(table, alias)) throw foreign(QStringLiteral("缺少数据表 ") + table);
    for (const dao::ColumnInfo& c : db.columns(table))
      if (indexOfColumn(db.columns(table, alias), c.name) < 0)
        throw foreign(QStringLiteral("数据表 %1 缺少列 %2").arg(table, c.name));
    // The bill type's own tables are checked whole; the record tables are read
    // in full by the copy, which stops at the first damaged page.
    const QString finding = db.query(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".quick_check(") +
                                     dao::quoteIdentifier(table) + QLatin1Char(')'))
                                .text(0);
    if (finding.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
      throw dao::Error(QStringLiteral("模板文件已损坏。"));
  }

  PackageContents contents;
  contents.uri = db.scalar(QStringLiteral("SELECT file FROM pragma_database_list WHERE name = ?1"), {alias}).toString();
  if (!contents.uri.isEmpty()) contents.uri = PackageUri(contents.uri);
  dao::Recordset first =
      db.query(QStringLiteral("SELECT ID, [票据代码] FROM ") + Qualified(alias, QStringLiteral("zhong")) +
               QStringLiteral(" ORDER BY [票据代码], ID LIMIT 1"));
  if (first.eof() || first.text(1).isEmpty()) return contents;
  contents.zhongId = first.value(0).toLongLong();
  contents.packageCode = first.text(1);
  first.close();
  // "[" and "]" become "(" and ")" here as they do when the code is typed.
  contents.code = BracketsToParens(contents.packageCode);
  if (const QString reason = ImportedBillCodeRefusal(contents.code); !reason.isEmpty())
    throw dao::Error(QStringLiteral("不能导入这个模板：") + reason);
  contents.roles = {StatisticRole::None};
  for (dao::Recordset rs =
           db.query(QStringLiteral("SELECT [字块序号], StatRole FROM ") + Qualified(alias, QStringLiteral("shuxing")) +
                        QStringLiteral(" WHERE [隶属票种] = ?1"),
                    {contents.packageCode});
       !rs.eof(); rs.moveNext()) {
    ++contents.blocks;
    const int block = rs.value(0).toInt();
    if (block < 1 || block > 9999) continue;
    if (contents.roles.size() <= block) contents.roles.resize(block + 1, StatisticRole::None);
    contents.roles[block] = StatisticRoleCode(rs.text(1).trimmed()).role();
  }

  const QString prefix = QString::fromLatin1(kPackageTablePrefix);
  for (const QString& table : db.tables(alias)) {
    if (!table.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QString rest = table.mid(prefix.size());
    const auto known = std::find_if(kRecordTableNames.begin(), kRecordTableNames.end(),
                                    [&](const QString& name) { return name.compare(rest, Qt::CaseInsensitive) == 0; });
    // Only the tables a record database has are taken; any other name could
    // make the import create tables nobody asked for.
    if (known == kRecordTableNames.end()) continue;
    PackageRecordTable t;
    t.packageName = table;
    t.name = *known;
    t.columns = db.columns(table, alias);
    if (t.columns.isEmpty() || t.columns[0].name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
      throw foreign(QStringLiteral("数据表 %1 的第一列不是 ID").arg(table));
    if (t.name == kPhotoTable && indexOfColumn(t.columns, kRecordNumberColumn) < 0)
      throw foreign(QStringLiteral("数据表 %1 缺少列 %2").arg(table, kRecordNumberColumn));
    if (std::any_of(contents.recordTables.begin(), contents.recordTables.end(),
                    [&](const PackageRecordTable& seen) { return seen.name == t.name; }))
      throw foreign(QStringLiteral("数据表 %1 出现了两次").arg(table));
    const int keys = static_cast<int>(
        std::count_if(t.columns.begin(), t.columns.end(), [](const dao::ColumnInfo& c) { return c.primaryKey; }));
    t.idIsRowKey =
        keys == 1 && t.columns[0].primaryKey &&
        t.columns[0].declaredType.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 &&
        count(db, QStringLiteral("SELECT count(*) FROM pragma_table_list WHERE schema = ?1 AND name = ?2 AND wr = 0"),
              {alias, table}) == 1;
    t.number = static_cast<int>(contents.recordTables.size()) + 1;
    contents.recordTables << t;
  }
  return contents;
}

ImportSummary ImportPackage(const std::shared_ptr<dao::Database>& mainDb, const QString& alias,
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
    RecordIds records;
    for (const PackageRecordTable& t : order) {
      ImportedTable done;
      done.number = t.number;
      done.name = t.name;
      if (!db.tableExists(t.name, kRecordAlias)) {
        createRecordTable(db, t, contents);
        done.outcome = ImportedTable::Outcome::Created;
      } else if (db.columns(t.name, kRecordAlias).size() != t.columns.size()) {
        done.outcome = ImportedTable::Outcome::Skipped;
        summary.tables << done;
        continue;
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

QString SummaryTail(const ImportSummary& summary, RecordChoice choice, bool recordsDeclined) {
  if (recordsDeclined) return QStringLiteral("\r\n  但，未导入数据。");
  if (choice == RecordChoice::None) return QString();
  QString tail;
  for (int i = 0; i < summary.tables.size(); ++i) {
    const ImportedTable& t = summary.tables[i];
    // A new record database says nothing of the tables that came whole.
    if (choice == RecordChoice::Create && t.outcome == ImportedTable::Outcome::Created) continue;
    const QString k = QString::number(t.number);
    if (t.outcome == ImportedTable::Outcome::Skipped) {
      tail += QStringLiteral("\r\n因来源文件与当前数据库的数据表") + k + QStringLiteral("的字块数不同，放弃导入。");
      continue;
    }
    if (t.outcome == ImportedTable::Outcome::Mismatched) {
      tail += QStringLiteral("\r\n因来源文件与当前数据库的数据表") + k + QStringLiteral("的列名不同，放弃导入。");
      continue;
    }
    tail += i == 0 ? QStringLiteral("\r\n\r\n★") : QStringLiteral("\r\n  ");
    tail +=
        QStringLiteral("数据库") + k + QStringLiteral("已导入") + QString::number(t.rows) + QStringLiteral("条记录");
    switch (t.outcome) {
      case ImportedTable::Outcome::Replaced:
        tail += QStringLiteral("，现有记录已完全替换。");
        break;
      case ImportedTable::Outcome::Appended:
        tail += QStringLiteral("，并删除了重复的部分。");
        break;
      default:
        tail += QStringLiteral("。");
        break;
    }
  }
  return tail;
}

QString ImportFailureText(const dao::Error& error) {
  switch (error.sqliteCode() & 0xff) {
    case 0:
      return error.description();  // the program's own words
    case SQLITE_INTERRUPT:
      return QStringLiteral("导入已取消，没有导入任何内容。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return error.description();  // the data layer names the file held
    case SQLITE_FULL:
      return QStringLiteral("磁盘已满。");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return QStringLiteral("数据库文件不能写入或打不开。");
    case SQLITE_IOERR:
      return QStringLiteral("读写磁盘出错。");
    case SQLITE_TOOBIG:
      return error.description().contains(QStringLiteral("太大")) ? error.description()
                                                                  : QStringLiteral("模板文件中有太大的值。");
    case SQLITE_NOMEM:
      return QStringLiteral("内存不足。");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return QStringLiteral("模板文件已损坏或不是模板文件。");
    default:
      return QStringLiteral("模板文件的内容不合要求。");
  }
}

bool ImportTemplate(const WizardServices& services) {
  if (!services.passGate(ProtectedAction::TemplateImport)) return false;
  const QString path = dialogs().openFile(QStringLiteral("导入模板数据"), QString(), kPackageFilter, services.owner);
  if (path.isEmpty()) return true;

  QString createdRecordDb;
  std::shared_ptr<dao::Database> db;
  try {
    if (canonical(path) == canonical(MainDatabasePath())) throw foreign(QStringLiteral("这是本软件正在使用的主数据库"));
    db = OpenDataFile(MainDatabasePath());
    db->execute(QStringLiteral("PRAGMA trusted_schema = OFF"));
    const QString alias = QStringLiteral("package");
    AttachPackage(*db, path, alias);
    const PackageContents contents = InspectPackage(*db, alias);
    if (contents.code.isEmpty() || contents.blocks == 0) {
      db->close();
      dialogs().warn(QStringLiteral("没有票据模板数据"), QStringLiteral("注意"));
      return true;
    }
    const QString code = contents.code;
    if (FindBillType(*db, code) &&
        !dialogs().askYesNo(QStringLiteral("【") + code + QStringLiteral("】在当前票种仓库中已经存在，是否覆盖？"),
                            QStringLiteral("警告"))) {
      db->close();
      return true;
    }
    // The package carries its category's code (the head of its bill code) but
    // not its name: a category this installation lacks is named by the user
    // and added once the import succeeded.
    const QString category = CategoryCodeOf(code);
    QString newCategoryName;
    if (CategoryName(category).isEmpty() && !askCategoryName(category, code, newCategoryName, services.owner)) {
      db->close();
      return true;
    }
    const QString recordDb = RecordDatabasePath(code);
    if (canonical(path) == canonical(recordDb)) throw foreign(QStringLiteral("这是本软件正在使用的数据库"));
    RecordChoice choice = RecordChoice::None;
    bool declined = false;
    if (!contents.recordTables.isEmpty()) {
      if (QFileInfo(recordDb).isFile()) {
        const Dialogs::Answer answer =
            dialogs().message(QStringLiteral("来源文件中包含有数据，是否同时导入数据并删除重复记录？\r\n\r\n"
                                             "选择“是”  -  追加数据并删除重复记录\r\n"
                                             "    “否”  -  导入数据并删除现有全部记录\r\n"
                                             "    “取消”-  不导入数据，保留现有全部数据"),
                              QString(), Dialogs::Icon::Question, Dialogs::Buttons::YesNoCancel, services.owner);
        if (answer == Dialogs::Answer::Yes)
          choice = RecordChoice::Append;
        else if (answer == Dialogs::Answer::No)
          choice = RecordChoice::Replace;
        else
          declined = true;
      } else {
        choice = RecordChoice::Create;
        auto fresh = dao::Database::open(recordDb, dao::Database::OpenMode::Create);
        fresh->close();
        createdRecordDb = recordDb;
        QFile::setPermissions(recordDb, QFile::ReadOwner | QFile::WriteOwner);
      }
    }
    ImportSummary summary;
    {
      BusyCursor busy;
      TemplateImportProgress shown(services.owner);
      summary = ImportPackage(db, alias, contents, recordDb, choice,
                              [&shown](qint64 done, qint64 total) { return shown.update(done, total); });
    }
    db->close();
    createdRecordDb.clear();
    QString categoryNote;
    if (!newCategoryName.isEmpty() && !WriteCategory(category, newCategoryName))
      categoryNote = QStringLiteral("\r\n但未能把票据大类【") + category + QLatin1Char('.') + newCategoryName +
                     QStringLiteral("】写入类别文件“") + QDir::toNativeSeparators(CategoryFilePath()) +
                     QStringLiteral("”。");
    services.treeChanged();
    dialogs().info(QStringLiteral("★成功导入模板【") + code + QStringLiteral("】的") + QString::number(summary.blocks) +
                       QStringLiteral("个打印字块!") + SummaryTail(summary, choice, declined) + categoryNote,
                   QStringLiteral("恭喜"));
  } catch (const dao::Error& e) {
    if (db) db->close();
    if (!createdRecordDb.isEmpty()) QFile::remove(createdRecordDb);
    if ((e.sqliteCode() & 0xff) == SQLITE_INTERRUPT)
      dialogs().info(ImportFailureText(e), QStringLiteral("注意"));
    else
      dialogs().warn(QStringLiteral("无法导入模板：") + ImportFailureText(e), QStringLiteral("注意"));
  }
  return true;
}

}  // namespace mh::billtypes
