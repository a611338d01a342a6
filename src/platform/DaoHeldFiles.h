#pragma once
// Whether another program holds a database file: the engine shares a file
// between programs by locking a few bytes of it, and the system's table of
// locks tells who holds them. Asking opens nothing, so it never disturbs a
// lock of this program on the same file.
#include <QString>

namespace mh::dao {

// True when a process other than this one holds one of the engine's locks
// on the file at path (reading or writing it); false when none does or the
// file or the table of locks cannot be read.
bool HeldByAnotherProgram(const QString& path);

}  // namespace mh::dao
