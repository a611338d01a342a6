#include "TemplateImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "BillCodeRules.h"
#include "common/BillCode.h"
#include "BillTypeTable.h"
#include "BusyCursor.h"
#include "RecordTables.h"
#include "common/DbFiles.h"
#include "common/Globals.h"
#include "platform/Dialogs.h"

namespace mh::billtypes {
namespace {

const QString kPackageFilter = QStringLiteral("模板文件(*.mhpy) (*.mhpy *.MHPY)");
const QString kRecordAlias = QStringLiteral("records");
const QString kIdMap = QStringLiteral("mh_import_ids");
const QString kRecordNumberColumn = QStringLiteral("票据记录号");

dao::Error foreign(const QString& detail) {
  return dao::Error(QStringLiteral("这不是有效的模板文件：") + detail);
}

int indexOfColumn(const QList<dao::ColumnInfo>& columns, const QString& name) {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The columns of the local table by name, each of which the package table
// must have too, so rows are copied by name and never by position.
QString sharedColumns(dao::Database& db, const QString& alias, const QString& table) {
  if (!db.tableExists(table, alias)) throw foreign(QStringLiteral("缺少数据表 ") + table);
  const QList<dao::ColumnInfo> local = db.columns(table);
  const QList<dao::ColumnInfo> package = db.columns(table, alias);
  for (const dao::ColumnInfo& c : local)
    if (indexOfColumn(package, c.name) < 0) throw foreign(QStringLiteral("数据表 %1 缺少列 %2").arg(table, c.name));
  return ColumnListSql(local, 1);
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

// Copies one package record table into the record table of the same name;
// returns the package rows that stand in it afterwards.
int copyRecordTable(dao::Database& db, const QString& alias, const PackageRecordTable& source, bool removeRepeats) {
  const QString target = Qualified(kRecordAlias, source.name);
  const QList<dao::ColumnInfo> local = db.columns(source.name, kRecordAlias);
  const QString localColumns = ColumnListSql(local, 1);
  const QString from = Qualified(alias, source.packageName);
  const qint64 base = highestId(db, kRecordAlias, source.name);
  const QString id = dao::quoteIdentifier(local[0].name);

  if (source.name == QLatin1String("pj_rec")) {
    // Records take IDs of this installation; the map lets their photos follow.
    db.execute(QStringLiteral("INSERT INTO temp.") + kIdMap + QStringLiteral(" SELECT ID, ?1 + row_number() OVER (ORDER BY ID) FROM ") +
                   from + QStringLiteral(" WHERE typeof(ID) = 'integer'"),
               {base});
    QStringList picked;
    for (int i = 1; i < source.columns.size(); ++i) picked << QStringLiteral("p.") + dao::quoteIdentifier(source.columns[i].name);
    db.execute(QStringLiteral("INSERT INTO ") + target + QLatin1Char('(') + id + QLatin1Char(',') + localColumns +
               QStringLiteral(") SELECT m.new,") + picked.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + from +
               QStringLiteral(" p JOIN temp.") + kIdMap + QStringLiteral(" m ON m.old = p.ID ORDER BY m.new"));
  } else if (source.name == QLatin1String("photo")) {
    // A photo comes only with a record that came and stayed; any other would
    // hang under a record of this installation that it never belonged to.
    const int numberColumn = indexOfColumn(source.columns, kRecordNumberColumn);
    QStringList picked;
    for (int i = 1; i < source.columns.size(); ++i)
      picked << (i == numberColumn ? QStringLiteral("CAST(m.new AS TEXT)")
                                   : QStringLiteral("p.") + dao::quoteIdentifier(source.columns[i].name));
    db.execute(QStringLiteral("INSERT INTO ") + target + QLatin1Char('(') + localColumns + QStringLiteral(") SELECT ") +
               picked.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + from + QStringLiteral(" p JOIN temp.") + kIdMap +
               QStringLiteral(" m ON m.old = CAST(p.") + dao::quoteIdentifier(kRecordNumberColumn) +
               QStringLiteral(" AS INTEGER) WHERE m.new IN (SELECT ID FROM ") +
               Qualified(kRecordAlias, QStringLiteral("pj_rec")) + QStringLiteral(") ORDER BY p.ID"));
  } else {
    db.execute(QStringLiteral("INSERT INTO ") + target + QLatin1Char('(') + localColumns + QStringLiteral(") SELECT ") +
               ColumnListSql(source.columns, 1) + QStringLiteral(" FROM ") + from + QStringLiteral(" ORDER BY ID"));
  }
  if (removeRepeats && source.name != QLatin1String("photo")) RemoveDuplicateRows(db, kRecordAlias, source.name);
  return static_cast<int>(count(db, QStringLiteral("SELECT count(*) FROM ") + target + QStringLiteral(" WHERE ") + id +
                                        QStringLiteral(" > ?1"),
                                {base}));
}

QString canonical(const QString& path) {
  const QFileInfo info(path);
  return info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
}

}  // namespace

PackageContents InspectPackage(dao::Database& db, const QString& alias) {
  const QString finding =
      db.query(QStringLiteral("PRAGMA ") + dao::quoteIdentifier(alias) + QStringLiteral(".quick_check")).text(0);
  if (finding.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
    throw dao::Error(QStringLiteral("模板文件已损坏：") + finding);
  sharedColumns(db, alias, QStringLiteral("zhong"));
  sharedColumns(db, alias, QStringLiteral("shuxing"));

  PackageContents contents;
  dao::Recordset first = db.query(QStringLiteral("SELECT ID, [票据代码] FROM ") + Qualified(alias, QStringLiteral("zhong")) +
                                  QStringLiteral(" ORDER BY [票据代码], ID LIMIT 1"));
  if (first.eof() || first.text(1).isEmpty()) return contents;
  contents.zhongId = first.value(0).toLongLong();
  contents.code = first.text(1);
  first.close();
  if (const QString reason = ImportedBillCodeRefusal(contents.code); !reason.isEmpty())
    throw dao::Error(QStringLiteral("不能导入这个模板：") + reason);
  contents.blocks = static_cast<int>(count(db,
                                           QStringLiteral("SELECT count(*) FROM ") +
                                               Qualified(alias, QStringLiteral("shuxing")) +
                                               QStringLiteral(" WHERE [隶属票种] = ?1"),
                                           {contents.code}));

  const QString prefix = QString::fromLatin1(kPackageTablePrefix);
  for (const QString& table : db.tables(alias)) {
    if (!table.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QString rest = table.mid(prefix.size());
    const auto known = std::find_if(kRecordTableNames.begin(), kRecordTableNames.end(), [&](const QString& name) {
      return name.compare(rest, Qt::CaseInsensitive) == 0;
    });
    // Only the tables a record database has are taken; any other name could
    // make the import create tables nobody asked for.
    if (known == kRecordTableNames.end()) continue;
    PackageRecordTable t;
    t.packageName = table;
    t.name = *known;
    t.columns = db.columns(table, alias);
    if (t.columns.isEmpty() || t.columns[0].name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
      throw foreign(QStringLiteral("数据表 %1 的第一列不是 ID").arg(table));
    if (t.name == QLatin1String("photo") && indexOfColumn(t.columns, kRecordNumberColumn) < 0)
      throw foreign(QStringLiteral("数据表 %1 缺少列 %2").arg(table, kRecordNumberColumn));
    if (std::any_of(contents.recordTables.begin(), contents.recordTables.end(),
                    [&](const PackageRecordTable& seen) { return seen.name == t.name; }))
      throw foreign(QStringLiteral("数据表 %1 出现了两次").arg(table));
    t.number = static_cast<int>(contents.recordTables.size()) + 1;
    contents.recordTables << t;
  }
  return contents;
}

ImportSummary ImportPackage(const std::shared_ptr<dao::Database>& mainDb, const QString& alias,
                            const PackageContents& contents, const QString& recordDb, RecordChoice choice) {
  dao::Database& db = *mainDb;
  const QString zhongColumns = sharedColumns(db, alias, QStringLiteral("zhong"));
  const QString shuxingColumns = sharedColumns(db, alias, QStringLiteral("shuxing"));
  const bool withRecords = choice != RecordChoice::None && !contents.recordTables.isEmpty();
  if (withRecords && db.attachedAlias(recordDb).isEmpty()) db.attach(recordDb, kRecordAlias);

  ImportSummary summary;
  dao::Transaction transaction = mainDb->transaction();
  db.execute(sql::DeleteBillTypeRows(), {contents.code});
  db.execute(sql::DeleteBlocksOf(), {contents.code});
  db.execute(QStringLiteral("INSERT INTO zhong (") + zhongColumns + QStringLiteral(") SELECT ") + zhongColumns +
                 QStringLiteral(" FROM ") + Qualified(alias, QStringLiteral("zhong")) + QStringLiteral(" WHERE ID = ?1"),
             {contents.zhongId});
  summary.blocks = db.execute(QStringLiteral("INSERT INTO shuxing (") + shuxingColumns + QStringLiteral(") SELECT ") +
                                  shuxingColumns + QStringLiteral(" FROM ") +
                                  Qualified(alias, QStringLiteral("shuxing")) +
                                  QStringLiteral(" WHERE [隶属票种] = ?1 ORDER BY ID"),
                              {contents.code});

  if (withRecords) {
    db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + kIdMap);
    db.execute(QStringLiteral("CREATE TEMP TABLE ") + kIdMap + QStringLiteral(" (old INTEGER PRIMARY KEY, new INTEGER NOT NULL)"));
    // Records first, so that photos know where their records went.
    QVector<PackageRecordTable> order = contents.recordTables;
    std::stable_sort(order.begin(), order.end(), [](const PackageRecordTable& a, const PackageRecordTable& b) {
      return a.name == QLatin1String("pj_rec") && b.name != QLatin1String("pj_rec");
    });
    for (const PackageRecordTable& t : order) {
      ImportedTable done;
      done.number = t.number;
      done.name = t.name;
      const bool exists = db.tableExists(t.name, kRecordAlias);
      if (!exists) {
        db.execute(CreateTableSql(kRecordAlias, t.name, t.columns));
        done.outcome = ImportedTable::Outcome::Created;
      } else if (db.columns(t.name, kRecordAlias).size() != t.columns.size()) {
        done.outcome = ImportedTable::Outcome::Skipped;
        summary.tables << done;
        continue;
      } else if (choice == RecordChoice::Replace) {
        db.execute(QStringLiteral("DELETE FROM ") + Qualified(kRecordAlias, t.name));
        done.outcome = ImportedTable::Outcome::Replaced;
      } else {
        done.outcome = ImportedTable::Outcome::Appended;
      }
      done.rows = copyRecordTable(db, alias, t, choice != RecordChoice::Create);
      summary.tables << done;
    }
    db.execute(QStringLiteral("DROP TABLE temp.") + kIdMap);
  }
  transaction.commit();
  std::sort(summary.tables.begin(), summary.tables.end(),
            [](const ImportedTable& a, const ImportedTable& b) { return a.number < b.number; });
  return summary;
}

QString SummaryTail(const ImportSummary& summary, RecordChoice choice, bool recordsDeclined) {
  if (recordsDeclined) return QStringLiteral("\r\n  但，未导入数据。");
  if (choice == RecordChoice::None || choice == RecordChoice::Create) return QString();
  QString tail;
  for (int i = 0; i < summary.tables.size(); ++i) {
    const ImportedTable& t = summary.tables[i];
    const QString k = QString::number(t.number);
    if (t.outcome == ImportedTable::Outcome::Skipped) {
      tail += QStringLiteral("\r\n因来源文件与当前数据库的数据表") + k + QStringLiteral("的字块数不同，放弃导入。");
      continue;
    }
    tail += i == 0 ? QStringLiteral("\r\n\r\n★") : QStringLiteral("\r\n  ");
    tail += QStringLiteral("数据库") + k + QStringLiteral("已导入") + QString::number(t.rows) + QStringLiteral("条记录");
    switch (t.outcome) {
      case ImportedTable::Outcome::Replaced: tail += QStringLiteral("，现有记录已完全替换。"); break;
      case ImportedTable::Outcome::Appended: tail += QStringLiteral("，并删除了重复的部分。"); break;
      default: tail += QStringLiteral("。"); break;
    }
  }
  return tail;
}

bool ImportTemplate(const WizardServices& services) {
  if (!services.passGate(QStringLiteral("票据导入"), QStringLiteral("*票据导入，需要验证权限"))) return false;
  const QString path = dialogs().openFile(QStringLiteral("导入模板数据"), QString(), kPackageFilter, services.owner);
  if (path.isEmpty()) return true;

  QString createdRecordDb;
  std::shared_ptr<dao::Database> db;
  try {
    if (canonical(path) == canonical(gMainDbPath)) throw foreign(QStringLiteral("这是本软件正在使用的主数据库"));
    db = OpenDataFile(gMainDbPath);
    db->execute(QStringLiteral("PRAGMA trusted_schema = OFF"));
    const QString alias = QStringLiteral("package");
    try {
      db->attach(path, alias);
    } catch (const dao::Error& e) {
      throw foreign(e.description());
    }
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
    const QString recordDb = RecordDatabasePath(code);
    if (canonical(path) == canonical(recordDb)) throw foreign(QStringLiteral("这是本软件正在使用的数据库"));
    RecordChoice choice = RecordChoice::None;
    bool declined = false;
    if (!contents.recordTables.isEmpty()) {
      if (QFileInfo(recordDb).isFile()) {
        const Dialogs::Answer answer = dialogs().message(
            QStringLiteral("来源文件中包含有数据，是否同时导入数据并删除重复记录？\r\n\r\n"
                           "选择“是”  -  追加数据并删除重复记录\r\n"
                           "    “否”  -  导入数据并删除现有全部记录\r\n"
                           "    “取消”-  不导入数据，保留现有全部数据"),
            QString(), Dialogs::Icon::Question, Dialogs::Buttons::YesNoCancel, services.owner);
        if (answer == Dialogs::Answer::Yes) choice = RecordChoice::Append;
        else if (answer == Dialogs::Answer::No) choice = RecordChoice::Replace;
        else declined = true;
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
      summary = ImportPackage(db, alias, contents, recordDb, choice);
    }
    db->close();
    createdRecordDb.clear();
    services.treeChanged();
    dialogs().info(QStringLiteral("★成功导入模板【") + code + QStringLiteral("】的") + QString::number(summary.blocks) +
                       QStringLiteral("个打印字块!") + SummaryTail(summary, choice, declined),
                   QStringLiteral("恭喜"));
  } catch (const dao::Error& e) {
    if (db) db->close();
    if (!createdRecordDb.isEmpty()) QFile::remove(createdRecordDb);
    dialogs().warn(QStringLiteral("无法导入模板：") + e.description(), QStringLiteral("注意"));
  }
  return true;
}

}  // namespace mh::billtypes
