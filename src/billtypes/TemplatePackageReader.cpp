// Reading a template package: attaching the file read-only and immutable, and checking what it holds before anything
// is written (what an import trusts of it, see TemplateImport.h).
#include "TemplatePackageReader.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

#include "BillCodeRules.h"
#include "RecordTables.h"
#include "common/BillCode.h"

namespace mh::billtypes {

dao::Error NotATemplatePackage(const QString& detail) {
  return dao::Error(QStringLiteral("这不是有效的模板文件：") + detail);
}

QString PackageUri(const QString& path) {
  // Read-only and immutable: no lock, no journal or WAL file beside it is
  // looked at, and the engine never writes, rolls back or deletes anything.
  return QString::fromUtf8(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded()) +
         QStringLiteral("?mode=ro&immutable=1");
}

void AttachPackage(dao::Database& db, const QString& path, const QString& alias) {
  const QFileInfo info(path);
  if (!info.isFile()) throw dao::Error(QStringLiteral("找不到模板文件：") + QDir::toNativeSeparators(path));
  if (!dao::EngineTakesUris()) throw dao::Error(QStringLiteral("本机的数据库引擎不能只读打开模板文件"));
  const QString uri = PackageUri(path);
  try {
    db.execute(QStringLiteral("ATTACH DATABASE ?1 AS ") + dao::quoteIdentifier(alias), {uri});
  } catch (const dao::Error&) {
    throw NotATemplatePackage(QStringLiteral("打不开这个文件"));
  }
  if (!db.isReadOnly(alias)) {
    db.detach(alias);
    throw dao::Error(QStringLiteral("本机的数据库引擎不能只读打开模板文件"));
  }
  try {
    db.scalar(QStringLiteral("SELECT count(*) FROM ") + dao::quoteIdentifier(alias) + QStringLiteral(".sqlite_master"));
  } catch (const dao::Error&) {
    db.detach(alias);
    throw NotATemplatePackage(QStringLiteral("不是可用的数据库文件"));
  }
}

PackageContents InspectPackage(dao::Database& db, const QString& alias) {
  const QString schema = dao::quoteIdentifier(alias);
  for (const QString& table : {QStringLiteral("zhong"), QStringLiteral("shuxing")}) {
    if (!db.tableExists(table, alias)) throw NotATemplatePackage(QStringLiteral("缺少数据表 ") + table);
    for (const dao::ColumnInfo& c : db.columns(table))
      if (IndexOfColumn(db.columns(table, alias), c.name) < 0)
        throw NotATemplatePackage(QStringLiteral("数据表 %1 缺少列 %2").arg(table, c.name));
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
  contents.roles.clear();
  // In the order the program opens them, which numbers the blocks 1, 2, ...
  for (dao::Recordset rs =
           db.query(QStringLiteral("SELECT StatRole FROM ") + Qualified(alias, QStringLiteral("shuxing")) +
                        QStringLiteral(" WHERE [隶属票种] = ?1 ORDER BY [字块序号], ID"),
                    {contents.packageCode});
       !rs.eof(); rs.moveNext()) {
    ++contents.blocks;
    contents.roles.append(StatisticRoleCode(rs.text(0).trimmed()).role());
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
      throw NotATemplatePackage(QStringLiteral("数据表 %1 的第一列不是 ID").arg(table));
    if (t.name == kPhotoTable && IndexOfColumn(t.columns, kRecordNumberColumn) < 0)
      throw NotATemplatePackage(QStringLiteral("数据表 %1 缺少列 %2").arg(table, kRecordNumberColumn));
    if (std::any_of(contents.recordTables.begin(), contents.recordTables.end(),
                    [&](const PackageRecordTable& seen) { return seen.name == t.name; }))
      throw NotATemplatePackage(QStringLiteral("数据表 %1 出现了两次").arg(table));
    const int keys = static_cast<int>(
        std::count_if(t.columns.begin(), t.columns.end(), [](const dao::ColumnInfo& c) { return c.primaryKey; }));
    t.idIsRowKey =
        keys == 1 && t.columns[0].primaryKey &&
        t.columns[0].declaredType.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 &&
        db.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_list WHERE schema = ?1 AND name = ?2 AND wr = 0"),
                  {alias, table})
                .toLongLong() == 1;
    t.number = static_cast<int>(contents.recordTables.size()) + 1;
    contents.recordTables << t;
  }
  return contents;
}

}  // namespace mh::billtypes
