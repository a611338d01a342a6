#pragma once
// Inside the data layer only: a value bound to a statement's parameter the
// one way every statement of the program binds it.
#include <sqlite3.h>

#include <QVariant>

namespace mh::dao {

// Null for an invalid or null value; whole numbers and Booleans as integers,
// doubles as reals, byte arrays as blobs, dates as ISO text, anything else as
// its text. The engine copies what it is given. Returns the engine's code.
int BindVariant(sqlite3_stmt* stmt, int index, const QVariant& value);

}  // namespace mh::dao
