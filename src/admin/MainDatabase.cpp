#include "MainDatabase.h"

#include "common/MainDatabasePath.h"

namespace mh::admin {

std::shared_ptr<dao::Database> OpenMainDatabase() { return dao::Database::open(MainDatabasePath()); }

}  // namespace mh::admin
