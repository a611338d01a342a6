#pragma once
// The engine's full integrity check of a database file that another thread
// is still writing, run on a thread of its own: each read the check makes
// waits until the writer has written the bytes it asks for. So the check
// reads the pages just written, from memory, while the rest is written, and
// ends about when the writing does, instead of reading the whole file again
// afterwards. The file is read through a connection of its own, read-only,
// that no other part of the program sees, in long pieces rather than a page
// at a time. A file already whole is checked the same way, told written
// and ended at once (its size must then hold still, under a read lock).
#include <QString>
#include <QtGlobal>
#include <future>
#include <memory>

namespace mh::dao {

class FollowingIntegrityCheck {
 public:
  // path need not exist yet: it is opened once written() is first called.
  // size is the file's size once whole (what the engine is told the file
  // holds while it grows).
  FollowingIntegrityCheck(QString path, qint64 size);
  // Waits for the thread; a write not told ended counts as failed.
  ~FollowingIntegrityCheck();
  FollowingIntegrityCheck(const FollowingIntegrityCheck&) = delete;
  FollowingIntegrityCheck& operator=(const FollowingIntegrityCheck&) = delete;

  // The first bytes bytes of the file are written (0 once it exists).
  void written(qint64 bytes);
  // The writing ended; whole = false when it failed (the check then stops at
  // its next read of what is missing).
  void writeEnded(bool whole);
  // Waits for the check: "" when the file is sound, else the engine's first
  // findings or why the file could not be read as a database. Once, after
  // writeEnded().
  QString finding();

  struct Progress;

 private:
  std::unique_ptr<Progress> progress_;
  std::future<QString> result_;
};

}  // namespace mh::dao
