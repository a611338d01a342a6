#pragma once
// The main database (MainDatabasePath()), opened for one operation and closed when
// the returned handle goes.
#include <memory>

#include "platform/DaoDatabase.h"

namespace mh::admin {

// Throws mh::dao::Error when the file is missing or is no database.
std::shared_ptr<dao::Database> OpenMainDatabase();

}  // namespace mh::admin
