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
#include <memory>
#include <unordered_set>

#include "platform/DaoError.h"
#include "platform/DaoRecordset.h"
#include "platform/DaoTransaction.h"
#include "platform/DaoTypes.h"

struct sqlite3;

namespace mh::dao {

// Sets the engine up for this program, once, before its first use: every
// open calls it, and so does whatever else reaches the engine first.
void StartEngine();

class Database : public std::enable_shared_from_this<Database> {
 public:
  enum class OpenMode {
    Existing,  // the file must exist and be a database
    Create     // an empty database is made when the file is missing
  };

  // Opens path ("\" separators and any letter case accepted). Throws Error
  // when the file is missing (Existing), unreadable or not a database.
  static std::shared_ptr<Database> open(const QString& path, OpenMode mode = OpenMode::Existing);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const QString& path() const { return path_; }
  bool isOpen() const { return handle_ != nullptr; }
  // Finalizes every open recordset of this connection, then closes it.
  // Harmless when already closed.
  void close();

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

  // Makes toTable in toSchema with the columns, types and key of fromTable
  // (the same CREATE statement), then copies the rows when withRows. The
  // destination table must not exist. Throws Error.
  void copyTable(const QString& fromSchema, const QString& fromTable, const QString& toSchema,
                 const QString& toTable, bool withRows = true);

  // BEGIN IMMEDIATE .. COMMIT, rolled back unless committed.
  Transaction transaction();

  // "" when PRAGMA integrity_check finds the file sound, else its first finding.
  QString integrityCheck();
  // A compacted copy of the whole file at path (VACUUM INTO); path must not exist.
  void vacuumInto(const QString& path);

  // The raw connection, for the blob streams. nullptr when closed.
  sqlite3* handle() const { return handle_; }

  // Cursors register themselves so close() can finalize them.
  void registerCursor(Recordset::State* state);
  void unregisterCursor(Recordset::State* state);

 private:
  Database(const QString& path, sqlite3* handle);
  sqlite3* requireOpen() const;
  Error failure(const QString& what, int code) const;
  // The file a lock conflict names: of the connection's own and its attached
  // files, the one another program holds; its own when none is found.
  QString heldFile() const;

  QString path_;
  sqlite3* handle_ = nullptr;
  std::unordered_set<Recordset::State*> cursors_;
};

}  // namespace mh::dao
