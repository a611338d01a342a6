// Live database files locked against every other database engine while this program replaces them (a restore puts back
// its copies, the statistics preparation puts a rebuilt record database in place).
#include "DaoLiveFileLocks.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace mh::dao {
namespace {

// The bytes the database engine locks to share a file between programs
// (its pending and reserved bytes and its shared range); the file's own
// bytes are never locked. A write lock over all of them is what the engine
// itself takes to write a file that nobody else reads.
constexpr off_t kEngineLockStart = 0x40000000;
constexpr off_t kEngineLockBytes = 512;

}  // namespace

QStringList LiveFileLocks::lock(const QStringList& paths) {
  QStringList held;
  for (const QString& path : paths) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;  // missing or not ours to write: the replacement decides
    // A lock of the open file rather than of the process: the engine's
    // locks of this very process on the file count against it, and closing
    // any other descriptor of the file does not drop it.
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = kEngineLockStart;
    range.l_len = kEngineLockBytes;
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) {
      locked_.push_back(fd);
      continue;
    }
    if (errno == EACCES || errno == EAGAIN) held << path;
    ::close(fd);
  }
  return held;
}

void LiveFileLocks::release() {
  for (const int fd : locked_) ::close(fd);
  locked_.clear();
}

}  // namespace mh::dao
