#include "platform/DaoRegistry.h"

#include <vector>

#include "platform/DaoDatabase.h"

namespace mh::dao {

namespace {
std::vector<Database*>& openDatabases() {
  static std::vector<Database*> list;
  return list;
}
}  // namespace

void registry::add(Database* db) { openDatabases().push_back(db); }

void registry::remove(Database* db) {
  auto& list = openDatabases();
  std::erase(list, db);
}

void closeAll() {
  // close() removes each entry, so work on a copy.
  const std::vector<Database*> open = openDatabases();
  for (Database* db : open) db->close();
}

int openConnectionCount() { return static_cast<int>(openDatabases().size()); }

QStringList openFiles() {
  QStringList paths;
  for (const Database* db : openDatabases()) paths << db->path();
  return paths;
}

}  // namespace mh::dao
