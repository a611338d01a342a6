// The main database (MainDatabasePath()), opened for one operation and closed when the returned handle goes.
#include "MainDatabase.h"

#include "common/MainDatabasePath.h"

namespace mh::admin {

std::shared_ptr<dao::Database> OpenMainDatabase() { return dao::Database::open(MainDatabasePath()); }

}  // namespace mh::admin
