// Every open connection of the process, so that one call can close them all (including those held by grids) before
// data files are copied or replaced.
#include "platform/DaoRegistry.h"

#include <mutex>
#include <vector>

#include "platform/DaoDatabase.h"

namespace mh::dao {

namespace {
// The backup compacts data files on a worker thread while the window keeps
// painting, so the list is guarded; each connection itself stays with the
// thread that opened it.
std::mutex& listLock() {
  static std::mutex lock;
  return lock;
}
std::vector<Database*>& openDatabases() {
  static std::vector<Database*> list;
  return list;
}
std::vector<Database*> snapshot() {
  std::lock_guard guard(listLock());
  return openDatabases();
}
}  // namespace

void registry::add(Database* db) {
  std::lock_guard guard(listLock());
  openDatabases().push_back(db);
}

void registry::remove(Database* db) {
  std::lock_guard guard(listLock());
  std::erase(openDatabases(), db);
}

void closeAll() {
  // close() removes each entry, so work on a copy.
  for (Database* db : snapshot()) db->close();
}

int openConnectionCount() { return static_cast<int>(snapshot().size()); }

QStringList openFiles() {
  QStringList paths;
  for (const Database* db : snapshot()) paths << db->path();
  return paths;
}

}  // namespace mh::dao
