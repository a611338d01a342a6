#include "MainDatabase.h"

#include "common/Globals.h"

namespace mh::admin {

std::shared_ptr<dao::Database> OpenMainDatabase() { return dao::Database::open(gMainDbPath); }

}  // namespace mh::admin
