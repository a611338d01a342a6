#pragma once
// Every open connection of the process, so that one call can close them all
// (including those held by grids) before data files are copied or replaced.
#include <QStringList>

namespace mh::dao {

class Database;

// Closes every open recordset and connection. Objects stay valid: a closed
// database refuses work with an Error, a closed recordset reads as eof.
void closeAll();
// Number of connections open now.
int openConnectionCount();
// Paths of the files open now (one entry per connection).
QStringList openFiles();

namespace registry {
void add(Database* db);
void remove(Database* db);
}  // namespace registry

}  // namespace mh::dao
