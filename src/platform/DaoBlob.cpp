// Long-binary columns move between a file and a row in chunks of 1000 bytes, so a picture is never held in memory
// whole.
#include "platform/DaoBlob.h"

#include <sqlite3.h>

#include <QFileDevice>
#include <cerrno>

#include "platform/DaoDatabase.h"
#include "platform/SystemErrorText.h"

namespace mh::dao {

namespace {

// Why reading or writing a file failed, in the user's words: the system's
// cause for a file, none for a device of the program's own memory.
QString deviceFailure(const QIODevice& device) {
  // errno still holds the cause only when this runs right after the failed read or write.
  return SystemErrorText(qobject_cast<const QFileDevice*>(&device) ? errno : 0);
}

// Owns one open blob handle and closes it when it leaves scope, so a throw inside a chunk loop
// never leaves it open.
class BlobHandle {
 public:
  BlobHandle(Database& db, const QString& table, const QString& column, qint64 rowId, bool forWriting) {
    sqlite3* h = db.handle();
    if (!h) throw Error(QStringLiteral("数据库已关闭"), SQLITE_MISUSE);
    // Only the "main" schema is opened, so a table in an attached file cannot be reached here.
    const int rc = sqlite3_blob_open(h, "main", table.toUtf8().constData(), column.toUtf8().constData(), rowId,
                                     forWriting ? 1 : 0, &blob_);
    if (rc != SQLITE_OK) {
      // The error is built before the handle is closed, so it still carries the connection's
      // message about the failed open.
      const Error failure = db.failure(QStringLiteral("无法打开%1的%2列").arg(table, column), rc);
      if (blob_) sqlite3_blob_close(blob_);
      blob_ = nullptr;
      throw failure;
    }
  }
  ~BlobHandle() {
    if (blob_) sqlite3_blob_close(blob_);
  }
  sqlite3_blob* get() const { return blob_; }

 private:
  sqlite3_blob* blob_ = nullptr;
};

}  // namespace

qint64 blobSize(Database& db, const QString& table, const QString& column, qint64 rowId) {
  // Casting to BLOB makes length count bytes rather than characters of text; a NULL column yields
  // NULL, which becomes 0.
  Recordset rs = db.query(QStringLiteral("SELECT length(CAST(") + quoteIdentifier(column) +
                              QStringLiteral(" AS BLOB)) FROM ") + quoteIdentifier(table) +
                              QStringLiteral(" WHERE rowid=?"),
                          {rowId});
  if (rs.eof()) throw Error(QStringLiteral("找不到%1中编号为%2的记录").arg(table).arg(rowId));
  return rs.isNull(0) ? 0 : rs.value(0).toLongLong();
}

qint64 writeBlobFromDevice(Database& db, const QString& table, const QString& column, qint64 rowId, QIODevice& in) {
  // A sequential device has no size, and the byte count must be known before anything is written.
  if (in.isSequential()) throw Error(QStringLiteral("只能从普通文件读入图片"));
  // Both numbers are fixed before the first read.
  const qint64 count = in.size() - in.pos();
  // An empty rest returns before the savepoint, leaving the column as it was.
  if (count <= 0) return 0;
  // For 2500 bytes, whole is 2 and rest is 500: two 1000-byte chunks, then 500 bytes at offset
  // 2000.
  const qint64 whole = count / kBlobChunkBytes;
  const qint64 rest = count % kBlobChunkBytes;

  // A savepoint, so that a failed read never leaves a half-filled column.
  db.execute(QStringLiteral("SAVEPOINT blob_from_file"));
  try {
    // zeroblob sets the column's final length first, because writes through a blob handle cannot
    // make it grow.
    const int changed = db.execute(QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ") +
                                       quoteIdentifier(column) + QStringLiteral("=zeroblob(?) WHERE rowid=?"),
                                   {count, rowId});
    if (changed == 0) throw Error(QStringLiteral("找不到%1中编号为%2的记录").arg(table).arg(rowId));
    BlobHandle blob(db, table, column, rowId, true);
    char buffer[kBlobChunkBytes];
    qint64 offset = 0;
    for (qint64 i = 0; i <= whole; ++i) {
      const qint64 n = i < whole ? kBlobChunkBytes : rest;
      // When count is an exact multiple, say 2000, the last pass has n == 0 and stops the loop.
      if (n == 0) break;
      // A short read, for example from a file that shrank, undoes the whole column.
      if (in.read(buffer, n) != n) throw Error(QStringLiteral("读取文件失败：") + deviceFailure(in));
      const int rc = sqlite3_blob_write(blob.get(), buffer, static_cast<int>(n), static_cast<int>(offset));
      if (rc != SQLITE_OK) throw db.failure(QStringLiteral("写入数据库失败"), rc);
      offset += n;
    }
  } catch (...) {
    // Errors while undoing are swallowed so that the original failure is the one rethrown.
    try {
      db.execute(QStringLiteral("ROLLBACK TO blob_from_file"));
      db.execute(QStringLiteral("RELEASE blob_from_file"));
    } catch (const Error&) {
    }
    throw;
  }
  db.execute(QStringLiteral("RELEASE blob_from_file"));
  return count;
}

qint64 readBlobToDevice(Database& db, const QString& table, const QString& column, qint64 rowId, QIODevice& out) {
  Recordset rs = db.query(QStringLiteral("SELECT typeof(") + quoteIdentifier(column) + QStringLiteral(") FROM ") +
                              quoteIdentifier(table) + QStringLiteral(" WHERE rowid=?"),
                          {rowId});
  if (rs.eof()) throw Error(QStringLiteral("找不到%1中编号为%2的记录").arg(table).arg(rowId));
  // A NULL column returns before any blob handle is opened.
  if (rs.text(0) == QLatin1String("null")) return 0;
  rs.close();
  BlobHandle blob(db, table, column, rowId, false);
  // The size comes from the handle itself, so a text column is read as its stored bytes.
  const qint64 size = sqlite3_blob_bytes(blob.get());
  const qint64 whole = size / kBlobChunkBytes;
  const qint64 rest = size % kBlobChunkBytes;
  char buffer[kBlobChunkBytes];
  qint64 offset = 0;
  for (qint64 i = 0; i <= whole; ++i) {
    const qint64 n = i < whole ? kBlobChunkBytes : rest;
    if (n == 0) break;
    const int rc = sqlite3_blob_read(blob.get(), buffer, static_cast<int>(n), static_cast<int>(offset));
    if (rc != SQLITE_OK) throw db.failure(QStringLiteral("读取数据库失败"), rc);
    // A short write to the device stops at once; bytes already written stay on the device.
    if (out.write(buffer, n) != n) throw Error(QStringLiteral("写入文件失败：") + deviceFailure(out));
    offset += n;
  }
  return size;
}

}  // namespace mh::dao
