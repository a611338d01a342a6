// Writing the open bill type, its blocks and, on request, its records into a template package (*.mhpy) that another
// installation can import.
#include "TemplateExport.h"

#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <filesystem>

#include "BillCodeRules.h"
#include "BillTypeTable.h"
#include "BusyCursor.h"
#include "RecordTables.h"
#include "WritesStartedBeside.h"
#include "common/BillCode.h"
#include "common/DbFiles.h"
#include "common/MainDatabasePath.h"
#include "common/ShellFolders.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"

namespace mh::billtypes {
namespace {

const QString kPackageFilter = QStringLiteral("模板文件(*.mhpy) (*.mhpy *.MHPY)");

// Copies the rows of source that match where into the package's table of the
// same name, every column by name.
void copyRows(dao::Database& package, const QString& source, const QString& table, const QString& where,
              const QString& value) {
  const QString columns = ColumnListSql(package.columns(table));
  package.execute(QStringLiteral("INSERT INTO ") + dao::quoteIdentifier(table) + QLatin1Char('(') + columns +
                      QStringLiteral(") SELECT ") + columns + QStringLiteral(" FROM ") + source +
                      QStringLiteral(" WHERE ") + where,
                  {value});
}

// The table's shape as the engine sees it: every column's name, declared
// type, NOT NULL, default, key, hidden flag, collation and automatic number,
// and the table's kind, columns, WITHOUT ROWID and STRICT.
QStringList shapeOf(dao::Database& db, const QString& schema, const QString& table) {
  QStringList shape;
  for (auto rs = db.query(QStringLiteral("SELECT type, ncol, wr, strict FROM pragma_table_list WHERE schema = ?1 AND "
                                         "name = ?2"),
                          {schema, table});
       !rs.eof(); rs.moveNext())
    shape << rs.text(0) + u'|' + rs.text(1) + u'|' + rs.text(2) + u'|' + rs.text(3);
  for (auto rs = db.query(QStringLiteral("SELECT name, type, \"notnull\", quote(dflt_value), pk, hidden FROM "
                                         "pragma_table_xinfo(?1, ?2) ORDER BY cid"),
                          {table, schema});
       !rs.eof(); rs.moveNext()) {
    const dao::ColumnMetadata metadata = db.columnMetadata(schema, table, rs.text(0));
    shape << QStringList{rs.text(0),
                         rs.text(1),
                         rs.text(2),
                         rs.text(3),
                         rs.text(4),
                         rs.text(5),
                         metadata.collation.toUpper(),
                         QString::number(metadata.autoIncrement ? 1 : 0)}
                 .join(u'|');
  }
  return shape;
}

// Whether the record database's tables may go into a package as the engine
// copies a whole file (raw records, no rebuilding row by row) and then be
// renamed: the file holds only tables, each exactly what CreateTableSql makes
// of its columns (no index, trigger, constraint, conflict clause or default
// that a table made from its columns would lack), its text encoding and
// layout are the template's, and no package name is taken twice. Anything
// else is copied table by table. records has the template attached as
// templateAlias.
bool copiesWhole(dao::Database& records, const QString& templateAlias) {
  if (records.scalar(QStringLiteral("PRAGMA main.auto_vacuum")) !=
      records.scalar(QStringLiteral("PRAGMA ") + dao::quoteIdentifier(templateAlias) + QStringLiteral(".auto_vacuum")))
    return false;
  records.execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
  QSet<QString> names;
  for (auto rs = records.query(QStringLiteral("SELECT name FROM ") + dao::quoteIdentifier(templateAlias) +
                               QStringLiteral(".sqlite_master"));
       !rs.eof(); rs.moveNext())
    names << rs.text(0).toLower();
  QStringList tables;
  for (auto rs = records.query(QStringLiteral("SELECT type, name, sql FROM main.sqlite_master ORDER BY rowid"));
       !rs.eof(); rs.moveNext()) {
    const QString name = rs.text(1);
    if (rs.text(0) == QLatin1String("table") && name == QLatin1String("sqlite_sequence")) continue;
    if (rs.text(0) != QLatin1String("table") || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
      return false;
    // Constraints the engine's catalogue does not show.
    static const QRegularExpression hidden(QStringLiteral("\\b(CHECK|CONFLICT)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (rs.text(2).contains(hidden)) return false;
    names << name.toLower();
    tables << name;
  }
  for (const QString& table : tables) {
    const QString packageName = (QString::fromLatin1(kPackageTablePrefix) + table).toLower();
    if (names.contains(packageName)) return false;
    names << packageName;
    if (records.scalar(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list(?1, 'main')"), {table})
            .toLongLong() > 0)
      return false;
    // The table as the table-by-table copy would make it, made in the
    // connection's own temporary schema (in memory), against the table itself.
    const QString made = QStringLiteral("package_shape");
    records.execute(CreateTableSql(QStringLiteral("temp"), made, records.columns(table)));
    QStringList expected = shapeOf(records, QStringLiteral("temp"), made);
    records.execute(QStringLiteral("DROP TABLE temp.") + dao::quoteIdentifier(made));
    if (expected.isEmpty()) return false;
    if (shapeOf(records, QStringLiteral("main"), table) != expected) return false;
  }
  return true;
}

// Begins the package at part as the engine's compacted copy of the record
// database when its tables may travel whole (copiesWhole) and the bill type
// has blocks to export; false (nothing written) otherwise, the package then
// being made from the template. Only reads the record database.
bool beginWithRecords(const QString& layout, const QString& mainDb, const QString& billCode, const QString& recordDb,
                      const QString& part) {
  auto records = OpenDataFile(recordDb);
  try {
    const QString layoutAlias = QStringLiteral("layout");
    try {
      records->attach(layout, layoutAlias);
    } catch (const dao::Error&) {
      records->close();
      return false;  // the table-by-table way tells what is wrong
    }
    const bool whole = records->scalar(QStringLiteral("SELECT count(*) FROM ") +
                                           CrossFileTable(*records, mainDb, QStringLiteral("shuxing")) +
                                           QStringLiteral(" WHERE [隶属票种] = ?1"),
                                       {billCode})
                               .toLongLong() > 0 &&
                       copiesWhole(*records, layoutAlias);
    if (whole) {
      // The copy is not synced here: the finished package is, once.
      records->execute(QStringLiteral("PRAGMA synchronous = OFF"));
      records->detach(layoutAlias);
      // The disk writes the copy while the engine makes it.
      WritesStartedBeside writes(part);
      records->vacuumInto(part);
    }
    records->close();
    return whole;
  } catch (...) {
    records->close();
    throw;
  }
}

// The template's own content put into a package begun from the records:
// its tables and their rows, then its indexes, views and triggers (after the
// rows, so that no trigger fires on them), its automatic numbers and the
// numbers of its file header, so that the package holds what a copy of the
// template would.
void copyTemplate(dao::Database& package, const QString& alias) {
  QStringList tables, tableSql, laterSql;
  for (auto rs = package.query(QStringLiteral("SELECT type, name, sql FROM ") + dao::quoteIdentifier(alias) +
                               QStringLiteral(".sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' "
                                              "ESCAPE '\\' ORDER BY rowid"));
       !rs.eof(); rs.moveNext()) {
    if (rs.text(0) == QLatin1String("table")) {
      tables << rs.text(1);
      tableSql << rs.text(2);
    } else {
      laterSql << rs.text(2);
    }
  }
  for (const QString& sql : tableSql) package.execute(sql);
  for (const QString& table : tables)
    package.execute(QStringLiteral("INSERT INTO ") + Qualified(QStringLiteral("main"), table) +
                    QStringLiteral(" SELECT * FROM ") + Qualified(alias, table));
  for (const QString& sql : laterSql) package.execute(sql);
  if (package.tableExists(QStringLiteral("sqlite_sequence"))) {
    package.execute(QStringLiteral("DELETE FROM main.sqlite_sequence"));
    if (package.tableExists(QStringLiteral("sqlite_sequence"), alias))
      package.execute(QStringLiteral("INSERT INTO main.sqlite_sequence SELECT * FROM ") +
                      Qualified(alias, QStringLiteral("sqlite_sequence")));
  }
  for (const QString& number : {QStringLiteral("user_version"), QStringLiteral("application_id")})
    package.execute(
        QStringLiteral("PRAGMA main.") + number + QStringLiteral(" = ") +
        QString::number(
            package.scalar(QStringLiteral("PRAGMA ") + dao::quoteIdentifier(alias) + QLatin1Char('.') + number)
                .toLongLong()));
}

// Writes the file's bytes to the disk.
bool syncFile(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// The tidy-up of the record database: compacted (and repaired when it needs
// it) in place, its safety copy and compacted copy passing through the dated
// folder tidyFolder, which is left behind empty. A failed tidy-up keeps its
// safety copy there. Returns "" or the failure.
QString tidyRecords(const QString& recordDb, const QString& tidyFolder) {
  QString folder = tidyFolder;
  return CompactDataFile(QFileInfo(recordDb).fileName(), folder, false);
}

QString dated(const QDateTime& now) {
  return now.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + QString::number(now.time().hour()) +
         QString::number(now.time().minute()) + QString::number(now.time().second());
}

}  // namespace

int WritePackage(const QString& templatePath, const QString& mainDb, const QString& billCode, const QString& recordDb,
                 const QString& target) {
  const QString part = target + QStringLiteral(".part");
  QFile::remove(part);
  const QString layout = paths::resolve(templatePath);
  int blocks = 0;
  try {
    // The records are most of the package: when they can, they come first,
    // as the engine copies a whole file, and the template's little around them.
    const bool whole = !recordDb.isEmpty() && beginWithRecords(layout, mainDb, billCode, recordDb, part);
    if (!whole && !QFile::copy(layout, part))
      throw dao::Error(QStringLiteral("无法写入“%1”").arg(QDir::toNativeSeparators(target)));
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
    auto package = dao::Database::open(part);
    // The file is new and nobody sees it before the rename below: no journal
    // and no syncing while it is built (a crash leaves only the ".part",
    // which the next export removes), one sync of the whole file at the end.
    package->scalar(QStringLiteral("PRAGMA journal_mode = OFF"));
    package->execute(QStringLiteral("PRAGMA synchronous = OFF"));
    {
      // Files are attached before the transaction begins, as the engine requires.
      const QString mainZhong = CrossFileTable(*package, mainDb, QStringLiteral("zhong"));
      const QString mainShuxing = CrossFileTable(*package, mainDb, QStringLiteral("shuxing"));
      const QString alias = QStringLiteral("records");
      const QString layoutAlias = QStringLiteral("layout");
      if (whole)
        package->attach(layout, layoutAlias);
      else if (!recordDb.isEmpty())
        package->attach(recordDb, alias);
      // Deferred: the attached files are only read, so they take no write
      // lock (the main database stays free for the program's other writers)
      // and the commit, having one file to commit, needs no super-journal
      // with its syncs of files and folder.
      package->execute(QStringLiteral("BEGIN"));
      QStringList recordTables;
      if (whole) {
        recordTables = package->tables();
        for (const QString& table : recordTables)
          package->execute(QStringLiteral("ALTER TABLE ") + Qualified(QStringLiteral("main"), table) +
                           QStringLiteral(" RENAME TO ") +
                           dao::quoteIdentifier(QString::fromLatin1(kPackageTablePrefix) + table));
        copyTemplate(*package, layoutAlias);
      }
      package->execute(QStringLiteral("DELETE FROM zhong"));
      copyRows(*package, mainZhong, QStringLiteral("zhong"), QStringLiteral("[票据代码] = ?1"), billCode);
      package->execute(QStringLiteral("DELETE FROM shuxing"));
      copyRows(*package, mainShuxing, QStringLiteral("shuxing"), QStringLiteral("[隶属票种] = ?1"), billCode);
      blocks = static_cast<int>(package->scalar(QStringLiteral("SELECT count(*) FROM shuxing")).toLongLong());
      if (whole) {
        // The automatic numbers a table-by-table copy leaves: the highest ID
        // copied, 0 for an empty table.
        for (const QString& table : recordTables) {
          const QString name = QString::fromLatin1(kPackageTablePrefix) + table;
          package->execute(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT ?1, max(0, "
                                          "coalesce(max(rowid), 0)) FROM ") +
                               Qualified(QStringLiteral("main"), name),
                           {name});
        }
      } else if (blocks > 0 && !recordDb.isEmpty()) {
        for (const QString& table : package->tables(alias)) {
          const QString name = QString::fromLatin1(kPackageTablePrefix) + table;
          package->execute(CreateTableSql(QStringLiteral("main"), name, package->columns(table, alias)));
          package->execute(QStringLiteral("INSERT INTO ") + dao::quoteIdentifier(name) +
                           QStringLiteral(" SELECT * FROM ") + Qualified(alias, table));
        }
      }
      package->execute(QStringLiteral("COMMIT"));
    }
    package->close();
  } catch (...) {
    QFile::remove(part);
    throw;
  }
  if (blocks == 0) {
    QFile::remove(part);
    return 0;
  }
  if (!syncFile(part)) {
    QFile::remove(part);
    throw dao::Error(QStringLiteral("无法写入“%1”").arg(QDir::toNativeSeparators(target)));
  }
  std::error_code failure;
  std::filesystem::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData(), failure);
  if (failure) {
    QFile::remove(part);
    throw dao::Error(QStringLiteral("无法写入“%1”：%2")
                         .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(failure.message().c_str())));
  }
  return blocks;
}

bool ExportTemplate(const WizardServices& services) {
  const QString code = services.openBill ? services.openBill->code() : QString();
  if (code.isEmpty()) {
    dialogs().warn(QStringLiteral("请先选择一个您欲导出的票据！"));
    return true;
  }
  if (const QString reason = BillCodeRefusal(code); !reason.isEmpty()) {
    dialogs().warn(reason);
    return true;
  }
  const QString recordDb = RecordDatabasePath(code);
  const bool hasRecords = QFileInfo(recordDb).isFile();
  QDir().mkpath(DefaultBackupFolder());
  const QString tidyFolder = DefaultBackupFolder() + dated(QDateTime::currentDateTime()) + QLatin1Char('/');
  CloseAllDatabases();
  // The record database is tidied up before anything else, the gate
  // included: a refused operator leaves it compacted, its content unchanged.
  if (hasRecords) {
    if (const QString result = tidyRecords(recordDb, tidyFolder); !result.isEmpty()) {
      dialogs().warn(QStringLiteral("导出前数据整理错误：") + result, QStringLiteral("警告"));
      return false;
    }
  }
  if (!services.passGate(ProtectedAction::TemplateExport)) return false;
  QString target = ShowFileDialog(services.owner, code, QStringLiteral("导出模板数据"), kPackageFilter, true);
  if (target.isEmpty()) return true;
  const bool withRecords = hasRecords && dialogs().askYesNo(QStringLiteral("是否同时导出你已经输入的所有数据库记录？"));
  if (!target.endsWith(QStringLiteral(".mhpy"), Qt::CaseInsensitive)) target += QStringLiteral(".mhpy");

  int blocks = 0;
  try {
    BusyCursor busy;
    blocks = WritePackage(paths::inProgramFolder(QStringLiteral("data/mhpy_bill.pr1")), MainDatabasePath(), code,
                          withRecords ? recordDb : QString(), target);
  } catch (const dao::Error& e) {
    dialogs().error(dao::FailureText(e));
    return true;
  }
  if (blocks == 0) {
    dialogs().warn(QStringLiteral("您选择的票据") + code + QStringLiteral("没有可用字块，故而不能够导出！"),
                   QStringLiteral("注意"));
    return true;
  }
  dialogs().info(
      QStringLiteral("★成功导出模板【") + code + QStringLiteral("】(") + QString::number(blocks) +
          QStringLiteral("个打印字块)\r\n") + (withRecords ? QStringLiteral("★同时，导出了数据库记录。") : QString()) +
          QStringLiteral("\r\n注：模版可在任意安装了本软件的电脑导入！\r\n\r\n") + QDir::toNativeSeparators(target),
      QStringLiteral("恭喜"));
  return true;
}

}  // namespace mh::billtypes
