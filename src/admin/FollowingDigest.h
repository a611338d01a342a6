#pragma once
// The SHA-256 of a staged copy, taken on a thread of its own while the copy
// is still being written: it reads back each piece the copier has finished
// (from memory, just written) and then starts the disk writing that piece.
// So the digest is ready about when the copy is, the copier never waits for
// the disk, and the disk still starts writing at once.
#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <future>
#include <mutex>

namespace mh::admin {

class FollowingDigest {
 public:
  // staged need not exist yet: it is opened once copied() is first called.
  explicit FollowingDigest(QString staged);
  // Waits for the thread (tells it the copy ended, failed, when not told).
  ~FollowingDigest();
  FollowingDigest(const FollowingDigest&) = delete;
  FollowingDigest& operator=(const FollowingDigest&) = delete;

  // The copier has written the first bytes bytes of staged.
  void copied(qint64 bytes);
  // The copy ended; whole = false when it failed (the digest is then
  // abandoned).
  void copyEnded(bool whole);
  // Waits for the digest of the whole staged file as it is now; "" with the
  // reason when it could not be read. Once, after copyEnded(true).
  QByteArray digest(QString* reason);

 private:
  QByteArray follow();
  // Waits until more than hashed bytes are copied or the copy ended; the
  // bytes copied by then, the largest qint64 once the copy is whole (read
  // to the end), or -1 when it failed.
  qint64 waitBeyond(qint64 hashed);

  const QString staged_;
  std::mutex mutex_;
  std::condition_variable changed_;
  qint64 copied_ = -1;  // -1 = not yet created
  bool ended_ = false;
  bool whole_ = false;
  QString failure_;  // written by the thread before it ends
  std::future<QByteArray> result_;
};

}  // namespace mh::admin
