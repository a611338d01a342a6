// One open database file.
#include "platform/DaoDatabase.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "platform/DaoBinding.h"
#include "platform/DaoHeldFiles.h"
#include "platform/DaoRecordsetState.h"
#include "platform/DaoRegistry.h"
#include "platform/PathRules.h"
#include "platform/SystemErrorText.h"

namespace mh::dao {

namespace {

// The user reads these after "出错了：", so the engine's own English text only
// follows a short Chinese summary.
QString summaryOf(int code) {
  switch (code & 0xff) {
    case SQLITE_READONLY:
      return QStringLiteral("数据库文件只读，不能写入");
    case SQLITE_PERM:
      return QStringLiteral("没有读写数据库文件的权限");
    case SQLITE_CORRUPT:
      return QStringLiteral("数据库文件已损坏");
    case SQLITE_NOTADB:
      return QStringLiteral("不是可用的数据库文件");
    case SQLITE_CANTOPEN:
      return QStringLiteral("无法打开数据库文件");
    case SQLITE_FULL:
      return QStringLiteral("磁盘已满");
    case SQLITE_IOERR:
      return QStringLiteral("读写磁盘出错");
    case SQLITE_CONSTRAINT:
      return QStringLiteral("数据违反表的约束");
    case SQLITE_TOOBIG:
      return QStringLiteral("数据太大");
    default:
      return QString();
  }
}

// Why a file could not be opened as a database: the system's cause in the
// user's words when the system gave one, else the engine's text.
QString openFailureDetail(sqlite3* handle) {
  if (!handle) return {};
  if (const int system = sqlite3_system_errno(handle)) return SystemErrorText(system);
  return QString::fromUtf8(sqlite3_errmsg(handle));
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
  const int rc = BindVariant(stmt, index, v);
  if (rc != SQLITE_OK) throw Error(QStringLiteral("无法传入第%1个参数").arg(index), rc);
}

// A file another program holds locked is in use, not damaged: the user is to
// close that program, not to restore a backup.
Error unreadableDatabase(const QString& path, const Error& cause) {
  const int code = cause.sqliteCode() & 0xff;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return Error(DatabaseInUseText(path), cause.sqliteCode());
  return Error(QStringLiteral("不是可用的数据库文件：") + QDir::toNativeSeparators(path), cause.sqliteCode());
}

QString canonicalPath(const QString& path) {
  const QFileInfo info(path);
  const QString c = info.canonicalFilePath();
  return c.isEmpty() ? info.absoluteFilePath() : c;
}

// The part of a CREATE TABLE statement from its column list on: the name
// (plain, "quoted", [bracketed] or `quoted`, maybe schema-qualified) is
// skipped so the same definition can be given another name.
QString definitionAfterName(const QString& sql) {
  int i = 0;
  const int n = sql.size();
  auto skipSpace = [&] {
    while (i < n && sql[i].isSpace()) ++i;
  };
  auto skipWord = [&](const QString& word) {
    skipSpace();
    if (sql.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
        (i + word.size() >= n || !sql[i + word.size()].isLetterOrNumber())) {
      i += word.size();
      return true;
    }
    return false;
  };
  auto skipIdentifier = [&] {
    skipSpace();
    if (i >= n) return;
    const QChar open = sql[i];
    QChar close;
    if (open == '"' || open == '`') close = open;
    else if (open == '[') close = ']';
    if (!close.isNull()) {
      ++i;
      while (i < n) {
        if (sql[i] == close) {
          if (close != ']' && i + 1 < n && sql[i + 1] == close) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
    } else {
      while (i < n && !sql[i].isSpace() && sql[i] != '.' && sql[i] != '(') ++i;
    }
  };
  if (!skipWord(QStringLiteral("CREATE"))) return QString();
  skipWord(QStringLiteral("TEMP")) || skipWord(QStringLiteral("TEMPORARY"));
  if (!skipWord(QStringLiteral("TABLE"))) return QString();
  if (skipWord(QStringLiteral("IF"))) {
    skipWord(QStringLiteral("NOT"));
    skipWord(QStringLiteral("EXISTS"));
  }
  skipIdentifier();
  skipSpace();
  if (i < n && sql[i] == '.') {
    ++i;
    skipIdentifier();
  }
  skipSpace();
  return sql.mid(i);
}

}  // namespace

void StartEngine() {
  // Connections work on several threads at once (checks and copies beside
  // the user's work); the engine's count of the memory it holds, which
  // nothing here reads, would make every allocation on every thread take one
  // process-wide lock. The count can only be switched off before the engine
  // starts.
  [[maybe_unused]] static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
}

bool EngineTakesUris() { return sqlite3_compileoption_used("USE_URI") != 0; }

Database::Database(const QString& path, sqlite3* handle, bool listed) : path_(path), handle_(handle), listed_(listed) {
  if (listed_) registry::add(this);
}

Database::~Database() { close(); }

void Database::setBusyWaitMs(int ms) {
  sqlite3_busy_timeout(requireOpen(), ms);
  busyWaitMs_ = ms;
}

std::shared_ptr<Database> Database::open(const QString& rawPath, OpenMode mode, int openingWaitMs) {
  const QString path = QDir::cleanPath(mh::paths::resolve(rawPath));
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) throw Error(QStringLiteral("不是数据库文件：") + QDir::toNativeSeparators(path));
  if (!info.exists() && mode == OpenMode::Existing)
    throw Error(QStringLiteral("找不到数据库文件：") + QDir::toNativeSeparators(path), SQLITE_CANTOPEN);
  // SQLite takes an empty file for a new, empty database; an existing file
  // of no bytes is a damaged one (cut off, or never written), not a database.
  if (mode == OpenMode::Existing && info.size() == 0)
    throw Error(QStringLiteral("不是可用的数据库文件：") + QDir::toNativeSeparators(path), SQLITE_NOTADB);
  StartEngine();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (mode == OpenMode::Create) flags |= SQLITE_OPEN_CREATE;
  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
  if (rc != SQLITE_OK) {
    const QString detail = openFailureDetail(handle);
    sqlite3_close_v2(handle);
    throw Error(QStringLiteral("无法打开数据库文件：") + QDir::toNativeSeparators(path) + " (" + detail + ")", rc);
  }
  sqlite3_busy_timeout(handle, openingWaitMs);
  std::shared_ptr<Database> db(new Database(path, handle));
  try {
    // Reading the schema is what tells a database from any other file.
    db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  } catch (const Error& e) {
    db->close();
    throw unreadableDatabase(path, e);
  }
  try {
    // Backups copy the data file alone, so no WAL file may hold part of it.
    db->scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
  } catch (const Error&) {
    // A read-only file keeps its mode; reading it still works.
  }
  sqlite3_busy_timeout(handle, kBusyWaitMs);
  return db;
}

std::shared_ptr<Database> Database::openReadOnly(const QString& file) {
  StartEngine();
  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(file.toUtf8().constData(), &handle,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const QString detail = openFailureDetail(handle);
    sqlite3_close_v2(handle);
    throw Error(QStringLiteral("无法打开数据库文件：") + QDir::toNativeSeparators(file) + " (" + detail + ")", rc);
  }
  sqlite3_busy_timeout(handle, kBusyWaitMs);
  return std::shared_ptr<Database>(new Database(file, handle, false));
}

void Database::close() {
  if (!handle_) return;
  // Copy first: finalizing does not unregister, but be safe against changes.
  const auto cursors = cursors_;
  for (Recordset::State* c : cursors) {
    if (c->stmt) sqlite3_finalize(c->stmt);
    c->stmt = nullptr;
    c->eof = true;
  }
  sqlite3_close_v2(handle_);
  handle_ = nullptr;
  keepGoing_ = nullptr;
  if (listed_) registry::remove(this);
}

void Database::registerCursor(Recordset::State* state) { cursors_.insert(state); }
void Database::unregisterCursor(Recordset::State* state) { cursors_.erase(state); }

sqlite3* Database::requireOpen() const {
  if (!handle_) throw Error(QStringLiteral("数据库已关闭：") + QDir::toNativeSeparators(path_), SQLITE_MISUSE);
  return handle_;
}

QString Database::heldFile() const {
  // Files attached to the connection share its statements: the one named
  // is the one another program holds. Asked of the connection itself, not
  // by a statement, which would need the very schemas that are locked.
  if (handle_)
    for (int i = 0; const char* schema = sqlite3_db_name(handle_, i); ++i) {
      const char* file = sqlite3_db_filename(handle_, schema);
      if (file && *file && HeldByAnotherProgram(QString::fromUtf8(file))) return QString::fromUtf8(file);
    }
  return path_;
}

Error Database::failure(const QString& what, int code) const {
  if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) return Error(DatabaseInUseText(heldFile()), code);
  const int primary = code & 0xff;
  const int system = handle_ && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) ? sqlite3_system_errno(handle_) : 0;
  const QString summary = summaryOf(code);
  QString text = what;
  if (!summary.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("：")) + summary;
  // A failure of the disk or of the file itself is told by its cause in the
  // user's words, and names the file: the engine's English ("database disk
  // image is malformed") tells the user nothing.
  if (LiesWithTheFile(ErrorKindOf(code))) {
    if (system) text += QStringLiteral("（") + SystemErrorText(system) + QStringLiteral("）");
    return Error(text + QStringLiteral("：") + QDir::toNativeSeparators(path_), code);
  }
  // Any other is the program's own (a statement the tables do not fit, a
  // value they refuse): the engine's words are what tell it apart.
  const QString detail = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString();
  if (!detail.isEmpty()) text += " (" + detail + ")";
  return Error(text, code);
}

namespace {
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() {
    if (stmt) sqlite3_finalize(stmt);
  }
};

// A second statement after the first would silently never run, so the text
// after the first statement may hold only blanks, ";" and comments.
void requireSingleStatement(sqlite3* h, const char* tail) {
  Statement rest;
  if (!tail || !*tail) return;
  if (sqlite3_prepare_v2(h, tail, -1, &rest.stmt, nullptr) != SQLITE_OK || rest.stmt)
    throw Error(QStringLiteral("SQL语句有误：一次只能执行一条语句"), SQLITE_MISUSE);
}
}  // namespace

int Database::execute(const QString& sql, const QVariantList& params) {
  sqlite3* h = requireOpen();
  Statement s;
  const QByteArray text = sql.toUtf8();
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(h, text.constData(), static_cast<int>(text.size()) + 1, &s.stmt, &tail);
  if (rc != SQLITE_OK) throw failure(QStringLiteral("SQL语句有误"), rc);
  if (!s.stmt) return 0;  // only blanks or a comment
  requireSingleStatement(h, tail);
  if (sqlite3_bind_parameter_count(s.stmt) != params.size())
    throw Error(QStringLiteral("SQL语句的参数个数不符"), SQLITE_RANGE);
  for (int i = 0; i < params.size(); ++i) bindValue(s.stmt, i + 1, params[i]);
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) throw failure(QStringLiteral("执行失败"), rc);
  return sqlite3_changes(h);
}

void Database::executeScript(const QString& sql) {
  sqlite3* h = requireOpen();
  char* message = nullptr;
  const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &message);
  sqlite3_free(message);  // the connection keeps the same text for failure()
  if (rc != SQLITE_OK) throw failure(QStringLiteral("执行失败"), rc);
}

Recordset Database::query(const QString& sql, const QVariantList& params) {
  sqlite3* h = requireOpen();
  auto state = std::make_shared<Recordset::State>();
  const QByteArray text = sql.toUtf8();
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(h, text.constData(), static_cast<int>(text.size()) + 1, &state->stmt, &tail);
  if (rc != SQLITE_OK) throw failure(QStringLiteral("SQL语句有误"), rc);
  if (!state->stmt) throw Error(QStringLiteral("SQL语句为空"));
  requireSingleStatement(h, tail);
  if (sqlite3_bind_parameter_count(state->stmt) != params.size())
    throw Error(QStringLiteral("SQL语句的参数个数不符"), SQLITE_RANGE);
  for (int i = 0; i < params.size(); ++i) bindValue(state->stmt, i + 1, params[i]);
  state->db = shared_from_this();
  registerCursor(state.get());
  rc = sqlite3_step(state->stmt);
  if (rc == SQLITE_ROW) {
    state->eof = false;
  } else if (rc == SQLITE_DONE) {
    state->eof = true;
  } else {
    throw failure(QStringLiteral("查询失败"), rc);
  }
  return Recordset(std::move(state));
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
  Recordset rs = query(sql, params);
  if (rs.eof() || rs.columnCount() == 0) return QVariant();
  return rs.value(0);
}

qint64 Database::lastInsertId() const { return sqlite3_last_insert_rowid(requireOpen()); }
int Database::changes() const { return sqlite3_changes(requireOpen()); }

QStringList Database::tables(const QString& schema) {
  QStringList names;
  Recordset rs = query(QStringLiteral("SELECT name FROM ") + quoteIdentifier(schema) +
                       QStringLiteral(".sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                      "ORDER BY rowid"));
  for (; !rs.eof(); rs.moveNext()) names << rs.text(0);
  return names;
}

bool Database::tableExists(const QString& table, const QString& schema) {
  return scalar(QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(schema) +
                    QStringLiteral(".sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                {table})
             .toLongLong() > 0;
}

QList<ColumnInfo> Database::columns(const QString& table, const QString& schema) {
  QList<ColumnInfo> result;
  Recordset rs = query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?, ?) ORDER BY cid"),
                       {table, schema});
  for (; !rs.eof(); rs.moveNext()) {
    ColumnInfo c = describeColumn(rs.text(0), rs.text(1));
    c.primaryKey = rs.value(2).toLongLong() > 0;
    result << c;
  }
  return result;
}

QVariantList Database::convertRow(const QString& table, const QStringList& columnNames, const QVariantList& values) {
  if (columnNames.size() != values.size()) throw Error(QStringLiteral("列数与值的个数不符"));
  QHash<QString, ColumnInfo> byName;
  for (const ColumnInfo& c : columns(table)) byName.insert(c.name.toLower(), c);
  if (byName.isEmpty()) throw Error(QStringLiteral("找不到表：") + table);
  QVariantList converted;
  for (int i = 0; i < columnNames.size(); ++i) {
    const auto it = byName.constFind(columnNames[i].toLower());
    if (it == byName.constEnd()) throw Error(QStringLiteral("表%1中没有列“%2”").arg(table, columnNames[i]));
    converted << convertForColumn(values[i], *it);
  }
  return converted;
}

void Database::attach(const QString& rawPath, const QString& alias) {
  requireOpen();
  const QString path = QDir::cleanPath(mh::paths::resolve(rawPath));
  if (!QFileInfo(path).isFile())
    throw Error(QStringLiteral("找不到数据库文件：") + QDir::toNativeSeparators(path), SQLITE_CANTOPEN);
  try {
    execute(QStringLiteral("ATTACH DATABASE ? AS ") + quoteIdentifier(alias), {path});
  } catch (const Error& e) {
    // A file held by another program is named itself, not the connection's.
    const int code = e.sqliteCode() & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) throw unreadableDatabase(path, e);
    throw;
  }
  try {
    scalar(QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(alias) + QStringLiteral(".sqlite_master"));
  } catch (const Error& e) {
    try {
      detach(alias);
    } catch (const Error&) {
    }
    throw unreadableDatabase(path, e);
  }
}

void Database::detach(const QString& alias) { execute(QStringLiteral("DETACH DATABASE ") + quoteIdentifier(alias)); }

QString Database::attachedAlias(const QString& rawPath) {
  const QString wanted = canonicalPath(mh::paths::resolve(rawPath));
  Recordset rs = query(QStringLiteral("SELECT name, file FROM pragma_database_list"));
  for (; !rs.eof(); rs.moveNext()) {
    if (rs.text(0) == QLatin1String("main") || rs.text(1).isEmpty()) continue;
    if (canonicalPath(rs.text(1)) == wanted) return rs.text(0);
  }
  return QString();
}

bool Database::isReadOnly(const QString& schema) {
  return sqlite3_db_readonly(requireOpen(), schema.toUtf8().constData()) == 1;
}

ColumnMetadata Database::columnMetadata(const QString& schema, const QString& table, const QString& column) {
  ColumnMetadata metadata;
  const char* collation = nullptr;
  int autoIncrement = 0;
  if (sqlite3_table_column_metadata(requireOpen(), schema.toUtf8().constData(), table.toUtf8().constData(),
                                    column.toUtf8().constData(), nullptr, &collation, nullptr, nullptr,
                                    &autoIncrement) == SQLITE_OK) {
    metadata.collation = QString::fromUtf8(collation ? collation : "");
    metadata.autoIncrement = autoIncrement != 0;
  }
  return metadata;
}

void Database::copyTable(const QString& fromSchema, const QString& fromTable, const QString& toSchema,
                         const QString& toTable, bool withRows) {
  const QString sql =
      scalar(QStringLiteral("SELECT sql FROM ") + quoteIdentifier(fromSchema) +
                 QStringLiteral(".sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
             {fromTable})
          .toString();
  if (sql.isEmpty()) throw Error(QStringLiteral("找不到表：") + fromTable);
  const QString definition = definitionAfterName(sql);
  if (!definition.startsWith('(')) throw Error(QStringLiteral("无法复制表的结构：") + fromTable);
  const QString target = quoteIdentifier(toSchema) + '.' + quoteIdentifier(toTable);
  execute(QStringLiteral("CREATE TABLE ") + target + ' ' + definition);
  if (withRows)
    execute(QStringLiteral("INSERT INTO ") + target + QStringLiteral(" SELECT * FROM ") + quoteIdentifier(fromSchema) +
            '.' + quoteIdentifier(fromTable));
}

Transaction Database::transaction(TransactionLock lock) { return Transaction(shared_from_this(), lock); }

QString Database::integrityCheck() {
  QStringList findings;
  Recordset rs = query(QStringLiteral("PRAGMA integrity_check"));
  for (; !rs.eof() && findings.size() < 5; rs.moveNext()) findings << rs.text(0);
  if (findings.size() == 1 && findings.first() == QLatin1String("ok")) return QString();
  return findings.isEmpty() ? QStringLiteral("完整性检查没有结果") : findings.join(QStringLiteral("；"));
}

void Database::vacuumInto(const QString& path) {
  if (QFileInfo::exists(path)) throw Error(QStringLiteral("目标文件已存在：") + QDir::toNativeSeparators(path));
  execute(QStringLiteral("VACUUM main INTO ?"), {QDir::cleanPath(path)});
}

}  // namespace mh::dao
