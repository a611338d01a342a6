// The one failure type of the data layer.
#include "platform/DaoError.h"

#include <sqlite3.h>

namespace mh::dao {

namespace {

// The engine's primary result code that stands for a kind.
int engineCodeOf(ErrorKind kind) {
  // Each kind maps to a code that ErrorKindOf maps back to that same kind, so kind() returns what
  // the constructor was given; Refused maps to 0, the layer's own code.
  switch (kind) {
    case ErrorKind::Refused:
      return 0;
    case ErrorKind::InUse:
      return SQLITE_BUSY;
    case ErrorKind::Interrupted:
      return SQLITE_INTERRUPT;
    case ErrorKind::DiskFull:
      return SQLITE_FULL;
    case ErrorKind::Unwritable:
      return SQLITE_READONLY;
    case ErrorKind::CannotOpen:
      return SQLITE_CANTOPEN;
    case ErrorKind::DiskIo:
      return SQLITE_IOERR;
    case ErrorKind::TooBig:
      return SQLITE_TOOBIG;
    case ErrorKind::OutOfMemory:
      return SQLITE_NOMEM;
    case ErrorKind::Damaged:
      return SQLITE_CORRUPT;
    case ErrorKind::Other:
      return SQLITE_ERROR;
  }
  // Reached only by a value outside the enumeration, which is treated as a generic engine error.
  return SQLITE_ERROR;
}

}  // namespace

// The kind is kept as a result code, so the layer holds one representation of a failure.
Error::Error(const QString& description, ErrorKind kind) : Error(description, engineCodeOf(kind)) {}

ErrorKind Error::kind() const { return ErrorKindOf(sqliteCode_); }

// InUse is not among these kinds: a held file gets its own wording from DatabaseInUseText.
bool LiesWithTheFile(ErrorKind kind) {
  return kind == ErrorKind::Damaged || kind == ErrorKind::DiskFull || kind == ErrorKind::Unwritable ||
         kind == ErrorKind::CannotOpen || kind == ErrorKind::DiskIo;
}

ErrorKind ErrorKindOf(int sqliteCode) {
  // Extended codes (SQLITE_IOERR_WRITE, ...) carry their primary code in
  // the low byte.
  switch (sqliteCode & 0xff) {
    // 0 is SQLITE_OK, which no engine failure carries, so it marks the layer's own refusal.
    case 0:
      return ErrorKind::Refused;
    case SQLITE_BUSY:
    // A lock held within the same process counts as in use, the same as a busy file.
    case SQLITE_LOCKED:
      return ErrorKind::InUse;
    case SQLITE_INTERRUPT:
      return ErrorKind::Interrupted;
    case SQLITE_FULL:
      return ErrorKind::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return ErrorKind::Unwritable;
    case SQLITE_CANTOPEN:
      return ErrorKind::CannotOpen;
    case SQLITE_IOERR:
      return ErrorKind::DiskIo;
    case SQLITE_TOOBIG:
      return ErrorKind::TooBig;
    case SQLITE_NOMEM:
      return ErrorKind::OutOfMemory;
    case SQLITE_CORRUPT:
    // A file that is not a database at all is reported as damaged.
    case SQLITE_NOTADB:
      return ErrorKind::Damaged;
    // Anything else, SQLITE_ERROR and constraint failures included, becomes Other.
    default:
      return ErrorKind::Other;
  }
}

}  // namespace mh::dao
