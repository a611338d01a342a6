// The engine's full integrity check of a database file that another thread is still writing, run on a thread of its
// own: each read the check makes waits until the writer has written the bytes it asks for.
#include "platform/DaoFollowingIntegrityCheck.h"

#include <sqlite3.h>

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "platform/DaoDatabase.h"

namespace mh::dao {

// What the writer has written, and the file access the engine is given for
// this one check: the engine's own, with reads of the database that wait
// for the writer.
struct FollowingIntegrityCheck::Progress {
  QString path;
  qint64 size = 0;
  std::mutex mutex;
  std::condition_variable changed;
  std::atomic<qint64> written{-1};  // -1: the file does not exist yet
  bool ended = false;
  std::atomic<bool> whole{false};
  sqlite3_vfs* base = nullptr;
  sqlite3_vfs vfs{};
  std::string name;
  // The piece of the database last read, from which the engine's page reads
  // are served (used by the checking thread only).
  std::vector<char> ahead;
  qint64 aheadStart = 0;
  qint64 aheadLength = 0;

  // The bytes that may be read now: those written, or all once the writing
  // ended whole.
  qint64 readable() {
    if (whole.load(std::memory_order_acquire)) return std::numeric_limits<qint64>::max();
    return written.load(std::memory_order_acquire);
  }

  // True when the bytes before end may be read: they are written, or the
  // writing ended whole (a file shorter than it claims then reads short, as
  // it would at any time). False once the writing failed.
  bool waitFor(qint64 end) {
    if (written.load(std::memory_order_acquire) >= end) return true;
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return ended || written.load(std::memory_order_relaxed) >= end; });
    return written.load(std::memory_order_relaxed) >= end || whole.load(std::memory_order_relaxed);
  }

  void set(qint64 bytes, bool end, bool isWhole) {
    {
      std::lock_guard lock(mutex);
      if (bytes >= 0) written.store(bytes, std::memory_order_release);
      if (end && !ended) {
        ended = true;
        whole.store(isWhole, std::memory_order_release);
      }
    }
    changed.notify_all();
  }
};

namespace {

using Progress = FollowingIntegrityCheck::Progress;

// One open file as the engine sees it: the engine's own file behind it.
struct FollowingFile {
  sqlite3_file base;
  Progress* progress;  // null for files beside the database: read as they are
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FollowingFile* following(sqlite3_file* file) { return reinterpret_cast<FollowingFile*>(file); }
sqlite3_file* real(sqlite3_file* file) { return following(file)->real(); }
const sqlite3_io_methods& methods(sqlite3_file* file) { return *real(file)->pMethods; }

int fileClose(sqlite3_file* f) { return methods(f).xClose(real(f)); }

// The engine reads the database a page at a time, and a check reads every
// page: a system call each, which on a busy machine costs more than the
// check itself. The pages come from a piece read in one call instead; pieces
// follow each other in the file much as the check walks it.
constexpr qint64 kReadAhead = 64 << 10;

// Reads [from, from + length) of the database into progress's piece: what
// the file holds of it ("short" reads end at the file's end).
int readPiece(sqlite3_file* f, Progress& progress, qint64 from, qint64 length) {
  progress.ahead.resize(static_cast<size_t>(kReadAhead));
  progress.aheadStart = from;
  progress.aheadLength = 0;
  const int rc = methods(f).xRead(real(f), progress.ahead.data(), static_cast<int>(length), from);
  if (rc == SQLITE_OK) {
    progress.aheadLength = length;
  } else if (rc == SQLITE_IOERR_SHORT_READ) {
    sqlite3_int64 size = 0;
    if (methods(f).xFileSize(real(f), &size) != SQLITE_OK) return SQLITE_IOERR_READ;
    progress.aheadLength = std::clamp<qint64>(size - from, 0, length);
  } else {
    return rc;
  }
  return SQLITE_OK;
}

int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  Progress* progress = following(f)->progress;
  if (!progress) return methods(f).xRead(real(f), buffer, amount, offset);
  if (!progress->waitFor(offset + amount)) return SQLITE_IOERR_READ;
  const qint64 pieceStart = offset - offset % kReadAhead;
  // Pages never straddle two pieces; anything else is read as asked.
  if (offset + amount > pieceStart + kReadAhead) return methods(f).xRead(real(f), buffer, amount, offset);
  Progress& p = *progress;
  if (p.aheadStart != pieceStart || offset + amount > p.aheadStart + p.aheadLength) {
    // Only what is written is read: the rest of the piece is read again once
    // the engine asks for it.
    const qint64 end = std::min(pieceStart + kReadAhead, std::max<qint64>(offset + amount, p.readable()));
    if (const int rc = readPiece(f, p, pieceStart, end - pieceStart); rc != SQLITE_OK) return rc;
  }
  // As the engine's own reads: past the file's end the bytes are zeros and
  // the read is short.
  const qint64 have = std::clamp<qint64>(p.aheadStart + p.aheadLength - offset, 0, amount);
  if (have > 0) std::memcpy(buffer, p.ahead.data() + (offset - p.aheadStart), static_cast<size_t>(have));
  if (have == amount) return SQLITE_OK;
  std::memset(static_cast<char*>(buffer) + have, 0, static_cast<size_t>(amount - have));
  return SQLITE_IOERR_SHORT_READ;
}
// The connection is read-only: the engine writes nothing into the database.
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  if (following(f)->progress) return SQLITE_READONLY;
  return methods(f).xWrite(real(f), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (following(f)->progress) return SQLITE_READONLY;
  return methods(f).xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags) { return methods(f).xSync(real(f), flags); }
// The database's size is the whole file's from the start, so the engine
// takes none of it for cut off while it is still being written.
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
  if (Progress* progress = following(f)->progress) {
    *size = progress->size;
    return SQLITE_OK;
  }
  return methods(f).xFileSize(real(f), size);
}
int fileLock(sqlite3_file* f, int level) { return methods(f).xLock(real(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return methods(f).xUnlock(real(f), level); }
int fileCheckReservedLock(sqlite3_file* f, int* out) { return methods(f).xCheckReservedLock(real(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return methods(f).xFileControl(real(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return methods(f).xSectorSize(real(f)); }
int fileDeviceCharacteristics(sqlite3_file* f) { return methods(f).xDeviceCharacteristics(real(f)); }

// Version 1: no shared memory (no WAL) and no memory mapping, so every page
// the engine needs comes through fileRead.
const sqlite3_io_methods kFileMethods = {1,           fileClose,  fileRead,       fileWrite,
                                         fileTruncate, fileSync,  fileSize,       fileLock,
                                         fileUnlock,   fileCheckReservedLock, fileControl, fileSectorSize,
                                         fileDeviceCharacteristics};

Progress& progressOf(sqlite3_vfs* vfs) { return *static_cast<Progress*>(vfs->pAppData); }
sqlite3_vfs* baseOf(sqlite3_vfs* vfs) { return progressOf(vfs).base; }

int vfsOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  FollowingFile* f = following(file);
  f->base.pMethods = nullptr;
  f->progress = (flags & SQLITE_OPEN_MAIN_DB) ? &progressOf(vfs) : nullptr;
  sqlite3_vfs* base = baseOf(vfs);
  const int rc = base->xOpen(base, name, f->real(), flags, outFlags);
  if (rc != SQLITE_OK) {
    // The engine closes only what it sees opened.
    if (f->real()->pMethods) f->real()->pMethods->xClose(f->real());
    return rc;
  }
  f->base.pMethods = &kFileMethods;
  return SQLITE_OK;
}
int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  return baseOf(vfs)->xDelete(baseOf(vfs), name, syncDir);
}
int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return baseOf(vfs)->xAccess(baseOf(vfs), name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return baseOf(vfs)->xFullPathname(baseOf(vfs), name, size, out);
}
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) { return baseOf(vfs)->xRandomness(baseOf(vfs), size, out); }
int vfsSleep(sqlite3_vfs* vfs, int microseconds) { return baseOf(vfs)->xSleep(baseOf(vfs), microseconds); }
int vfsCurrentTime(sqlite3_vfs* vfs, double* now) { return baseOf(vfs)->xCurrentTime(baseOf(vfs), now); }
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
  return baseOf(vfs)->xGetLastError(baseOf(vfs), size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
  return baseOf(vfs)->xCurrentTimeInt64(baseOf(vfs), now);
}

QString unreadable(const QString& path, sqlite3* db) {
  QString text = QStringLiteral("不是可用的数据库文件：") + QDir::toNativeSeparators(path);
  if (db) text += QStringLiteral(" (") + QString::fromUtf8(sqlite3_errmsg(db)) + QLatin1Char(')');
  return text;
}

// The check itself, as Database::integrityCheck words its findings.
QString check(Progress& progress) {
  if (!progress.waitFor(0)) return unreadable(progress.path, nullptr);
  sqlite3* db = nullptr;
  QString finding;
  if (sqlite3_open_v2(progress.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                      progress.name.c_str()) != SQLITE_OK) {
    finding = unreadable(progress.path, db);
    sqlite3_close_v2(db);
    return finding;
  }
  // The check reads each page about once and keeps only the path down from
  // a root in use, so a few pages of cache serve it; the engine's usual two
  // megabytes would be taken from fresh memory page by page and handed back
  // at the close, which on a busy machine costs more than serving the odd
  // page again from the piece read ahead.
  sqlite3_exec(db, "PRAGMA cache_size=64", nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) {
    finding = unreadable(progress.path, db);
  } else {
    QStringList findings;
    int rc = SQLITE_ROW;
    while (findings.size() < 5 && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
      findings << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
      finding = unreadable(progress.path, db);
    else if (findings.size() != 1 || findings.first() != QLatin1String("ok"))
      finding = findings.isEmpty() ? QStringLiteral("完整性检查没有结果") : findings.join(QStringLiteral("；"));
  }
  sqlite3_finalize(stmt);
  sqlite3_close_v2(db);
  return finding;
}

std::atomic<int> checksMade{0};

}  // namespace

FollowingIntegrityCheck::FollowingIntegrityCheck(QString path, qint64 size) : progress_(std::make_unique<Progress>()) {
  Progress& p = *progress_;
  p.path = std::move(path);
  p.size = size;
  StartEngine();
  p.base = sqlite3_vfs_find(nullptr);
  p.name = "mh-following-" + std::to_string(++checksMade);
  p.vfs.iVersion = 2;
  p.vfs.szOsFile = static_cast<int>(sizeof(FollowingFile)) + p.base->szOsFile;
  p.vfs.mxPathname = p.base->mxPathname;
  p.vfs.zName = p.name.c_str();
  p.vfs.pAppData = &p;
  p.vfs.xOpen = vfsOpen;
  p.vfs.xDelete = vfsDelete;
  p.vfs.xAccess = vfsAccess;
  p.vfs.xFullPathname = vfsFullPathname;
  p.vfs.xRandomness = vfsRandomness;
  p.vfs.xSleep = vfsSleep;
  p.vfs.xCurrentTime = vfsCurrentTime;
  p.vfs.xGetLastError = vfsGetLastError;
  p.vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
  sqlite3_vfs_register(&p.vfs, 0);
  result_ = std::async(std::launch::async, [&p] { return check(p); });
}

FollowingIntegrityCheck::~FollowingIntegrityCheck() {
  progress_->set(-1, true, false);  // a write not told ended counts as failed
  if (result_.valid()) result_.wait();
  sqlite3_vfs_unregister(&progress_->vfs);
}

void FollowingIntegrityCheck::written(qint64 bytes) { progress_->set(bytes, false, false); }

void FollowingIntegrityCheck::writeEnded(bool whole) { progress_->set(-1, true, whole); }

QString FollowingIntegrityCheck::finding() { return result_.get(); }

}  // namespace mh::dao
