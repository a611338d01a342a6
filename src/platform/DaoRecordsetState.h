#pragma once
// Inside the data layer only: the shared cursor behind every copy of one
// Recordset. The database keeps a plain pointer to it so that closing the
// connection can finalize the statement first; the cursor keeps the database
// object alive in turn.
#include <sqlite3.h>

#include <QHash>
#include <QStringList>
#include <memory>

#include "platform/DaoDatabase.h"
#include "platform/DaoRecordset.h"

namespace mh::dao {

struct Recordset::State {
  std::shared_ptr<Database> db;
  sqlite3_stmt* stmt = nullptr;
  bool eof = true;
  QStringList names;
  QHash<QString, int> indexByName;  // lower-case name -> position
  QStringList declaredTypes;

  ~State() {
    finalize();
    if (db) db->unregisterCursor(this);
  }
  void finalize() {
    if (stmt) sqlite3_finalize(stmt);
    stmt = nullptr;
    eof = true;
  }
};

}  // namespace mh::dao
