#pragma once
// One open database file. SQL is SQLite SQL written by the program; every
// value goes in as a bound parameter, never spliced into the text.
//
// Files use a rollback journal, not WAL, because backups copy the data files
// alone. Every connection is listed in the registry (DaoRegistry.h) from open
// to close, so closeAll() can close every one before files are copied.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <unordered_set>

#include "platform/DaoError.h"
#include "platform/DaoFunctionCall.h"
#include "platform/DaoRecordset.h"
#include "platform/DaoTransaction.h"
#include "platform/DaoTypes.h"

struct sqlite3;

namespace mh::dao {

// Sets the engine up for this program, once, before its first use: every
// open calls it, and so does whatever else reaches the engine first.
void StartEngine();
// Whether the engine takes "file:" URIs as file names in ATTACH (it was
// built to), so that a file can be attached read-only by its URI.
bool EngineTakesUris();

class Database : public std::enable_shared_from_this<Database> {
 public:
  enum class OpenMode {
    Existing,  // the file must exist and be a database
    Create     // an empty database is made when the file is missing
  };

  // Opens path ("\" separators and any letter case accepted). Throws Error
  // when the file is missing (Existing), unreadable or not a database.
  // Opening reads the file, waiting at most openingWaitMs for a lock another
  // program holds; the connection then waits kBusyWaitMs.
  static std::shared_ptr<Database> open(const QString& path, OpenMode mode = OpenMode::Existing,
                                        int openingWaitMs = kBusyWaitMs);
  // A read-only connection for a look beside the user's work on a thread of
  // its own (a check, a scan): file is a path or a "file:" URI, whose query
  // may say more ("?mode=ro&immutable=1"). It is not listed for closeAll():
  // it stays with its thread, which closes it. Throws Error.
  static std::shared_ptr<Database> openReadOnly(const QString& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const QString& path() const { return path_; }
  bool isOpen() const { return handle_ != nullptr; }
  // Finalizes every open recordset of this connection, then closes it.
  // Harmless when already closed.
  void close();

  // How long a statement waits for a lock another connection or program
  // holds before it fails as "in use": kBusyWaitMs unless set.
  static constexpr int kBusyWaitMs = 3000;
  int busyWaitMs() const { return busyWaitMs_; }
  void setBusyWaitMs(int ms);

  // Runs one statement (no rows expected) and returns the rows it changed.
  int execute(const QString& sql, const QVariantList& params = {});
  // Runs several statements separated by ";" with no parameters (schema scripts).
  void executeScript(const QString& sql);
  Recordset query(const QString& sql, const QVariantList& params = {});
  // First column of the first row, invalid QVariant when there is none.
  QVariant scalar(const QString& sql, const QVariantList& params = {});

  qint64 lastInsertId() const;
  int changes() const;

  // Tables of a schema ("main" or an attached alias), sqlite_* left out.
  QStringList tables(const QString& schema = QStringLiteral("main"));
  bool tableExists(const QString& table, const QString& schema = QStringLiteral("main"));
  // The columns of a table in their order; empty when there is no such table.
  QList<ColumnInfo> columns(const QString& table, const QString& schema = QStringLiteral("main"));

  // Only the conversion, for callers that write their own statement.
  QVariantList convertRow(const QString& table, const QStringList& columnNames, const QVariantList& values);

  // Another database file under an alias for "alias.table" in SQL. The file
  // must exist. Throws Error.
  void attach(const QString& path, const QString& alias);
  void detach(const QString& alias);
  // Alias under which path is attached, "" when it is not.
  QString attachedAlias(const QString& path);
  // Whether the schema ("main" or an attached alias) is open read-only.
  bool isReadOnly(const QString& schema);
  // The engine's catalogue of a column of a table in a schema; an empty
  // collation and no automatic number when there is no such column.
  ColumnMetadata columnMetadata(const QString& schema, const QString& table, const QString& column);

  // Makes toTable in toSchema with the columns, types and key of fromTable
  // (the same CREATE statement), then copies the rows when withRows. The
  // destination table must not exist. Throws Error.
  void copyTable(const QString& fromSchema, const QString& fromTable, const QString& toSchema,
                 const QString& toTable, bool withRows = true);

  // BEGIN IMMEDIATE (or EXCLUSIVE) .. COMMIT, rolled back unless committed.
  Transaction transaction(TransactionLock lock = TransactionLock::Immediate);

  // "" when PRAGMA integrity_check finds the file sound, else its first finding.
  QString integrityCheck();
  // A compacted copy of the whole file at path (VACUUM INTO); path must not exist.
  void vacuumInto(const QString& path);

  // SQL functions of this connection, under a name and a number of
  // arguments (-1: any number); data is handed to every call. A name and
  // number defined again replace the earlier definition. False when the
  // engine refused, e.g. to replace a function while a statement runs.
  bool defineFunction(const char* name, int arguments, FunctionTraits traits, ScalarFunction function,
                      void* data = nullptr);
  bool defineAggregate(const char* name, int arguments, FunctionTraits traits, AggregateStep step,
                       AggregateFinal finish, void* data = nullptr);
  void removeFunction(const char* name, int arguments);

  // The largest value (text or blob, in bytes) the connection reads or
  // makes from now on; a larger one fails its statement as ErrorKind::TooBig
  // before it is read into memory. Returns the limit it replaces.
  int limitValueSize(int bytes);

  // From now on the engine asks keepGoing every `steps` steps of this
  // connection's statements; false stops the running statement, which
  // fails as ErrorKind::Interrupted. An empty function ends the watch.
  void watchProgress(int steps, std::function<bool()> keepGoing);

  // The raw connection, for the data layer's own parts (blob streams,
  // prepared statements) and for tests that watch the engine directly.
  // nullptr when closed.
  sqlite3* handle() const { return handle_; }

  // The failure of a step of this connection that the engine answered
  // with code, for the user: what failed ("读取记录失败") and why, a damaged
  // or full file named by its path; a file held by another program in the
  // one wording of DatabaseInUseText.
  Error failure(const QString& what, int code) const;

  // Cursors register themselves so close() can finalize them.
  void registerCursor(Recordset::State* state);
  void unregisterCursor(Recordset::State* state);

 private:
  Database(const QString& path, sqlite3* handle, bool listed = true);
  sqlite3* requireOpen() const;
  // The file a lock conflict names: of the connection's own and its attached
  // files, the one another program holds; its own when none is found.
  QString heldFile() const;

  QString path_;
  sqlite3* handle_ = nullptr;
  bool listed_ = true;  // in the registry, for closeAll()
  int busyWaitMs_ = kBusyWaitMs;
  std::unordered_set<Recordset::State*> cursors_;
  std::function<bool()> keepGoing_;
};

}  // namespace mh::dao
