#pragma once
// Long-binary columns move between a file and a row in chunks of 1000 bytes,
// so a picture is never held in memory whole.
#include <QIODevice>
#include <QString>

namespace mh::dao {

class Database;

inline constexpr qint64 kBlobChunkBytes = 1000;

// Stores every byte from the device's current position to its end into
// column of the row whose ID is rowId, replacing what the column held. An
// empty rest changes nothing. Returns the bytes stored. Throws Error.
qint64 writeBlobFromDevice(Database& db, const QString& table, const QString& column, qint64 rowId,
                           QIODevice& in);
// Writes the column's bytes to the device at its current position; a Null
// column writes nothing. Returns the bytes written. Throws Error.
qint64 readBlobToDevice(Database& db, const QString& table, const QString& column, qint64 rowId,
                        QIODevice& out);
// Size in bytes of the column, 0 for Null.
qint64 blobSize(Database& db, const QString& table, const QString& column, qint64 rowId);

}  // namespace mh::dao
