// The SHA-256 of a staged copy, taken on a thread of its own while the copy is still being written: it reads back each
// piece the copier has finished (from memory, just written) and then starts the disk writing that piece.
#include "FollowingDigest.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include "common/FileDigest.h"
#include "platform/SystemErrorText.h"

namespace mh::admin {
namespace {

// Small enough to stay in the core's cache between the read and the digest.
constexpr qint64 kPiece = 64 << 10;
// The disk is asked to write what was read back in steps this large: small
// enough to start at once, large enough to be written in long runs.
constexpr qint64 kWriteStep = 8 << 20;
// What waitBeyond() returns once the copy is whole: read to the end.
constexpr qint64 kWhole = std::numeric_limits<qint64>::max();

QString readFailure(const QString& path) {
  return QStringLiteral("读取“%1”失败：%2")
      .arg(QDir::toNativeSeparators(path), SystemErrorText(errno));
}

}  // namespace

FollowingDigest::FollowingDigest(QString staged) : staged_(std::move(staged)) {
  result_ = std::async(std::launch::async, [this] { return follow(); });
}

FollowingDigest::~FollowingDigest() {
  {
    std::lock_guard lock(mutex_);
    ended_ = true;  // a copy not told ended counts as failed
  }
  changed_.notify_all();
  if (result_.valid()) result_.wait();
}

void FollowingDigest::copied(qint64 bytes) {
  {
    std::lock_guard lock(mutex_);
    copied_ = bytes;
  }
  changed_.notify_all();
}

void FollowingDigest::copyEnded(bool whole) {
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
    whole_ = whole;
  }
  changed_.notify_all();
}

QByteArray FollowingDigest::digest(QString* reason) {
  const QByteArray sha256 = result_.get();
  if (sha256.isEmpty() && reason) *reason = failure_;
  return sha256;
}

qint64 FollowingDigest::waitBeyond(qint64 hashed) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return ended_ || copied_ > hashed; });
  if (ended_) return whole_ ? kWhole : -1;
  return copied_;
}

QByteArray FollowingDigest::follow() {
  Sha256Stream sha;
  if (!sha.failure().isEmpty()) {
    failure_ = sha.failure();
    return {};
  }
  // The file exists once the copier has told the first bytes (or none).
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ended_ || copied_ >= 0; });
    if (ended_ && !whole_) return {};
  }
  const int fd = ::open(QFile::encodeName(staged_).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    failure_ = QStringLiteral("无法读取“%1”：%2")
                   .arg(QDir::toNativeSeparators(staged_), SystemErrorText(errno));
    return {};
  }
  const auto buffer = std::make_unique_for_overwrite<char[]>(kPiece);
  qint64 hashed = 0;
  qint64 writing = 0;  // the disk was asked to write the bytes before this
  bool cutShort = false;
  for (;;) {
    // Bytes told but not found (the file was cut under the copier): read
    // on once the copy has ended rather than ask again and again.
    const qint64 limit = waitBeyond(cutShort ? kWhole - 1 : hashed);
    if (limit < 0) {
      ::close(fd);
      return {};
    }
    // After the copy ended the file is read to its end, whatever was told.
    const ssize_t n = ::pread(fd, buffer.get(), static_cast<size_t>(std::min(kPiece, limit - hashed)), hashed);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure_ = readFailure(staged_);
      ::close(fd);
      return {};
    }
    if (n == 0) {
      if (limit == kWhole) break;
      cutShort = true;
      continue;
    }
    sha.add(buffer.get(), static_cast<size_t>(n));
    hashed += n;
    if (hashed - writing >= kWriteStep) {
      ::sync_file_range(fd, writing, hashed - writing, SYNC_FILE_RANGE_WRITE);
      writing = hashed;
    }
  }
  if (hashed > writing) ::sync_file_range(fd, writing, hashed - writing, SYNC_FILE_RANGE_WRITE);
  ::close(fd);
  return sha.hexDigest();
}

}  // namespace mh::admin
