// Starts the disk writing a file's pages while another thread is still writing the file, so that the sync once it is
// complete finds little left to write instead of the whole file.
#include "WritesStartedBeside.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <chrono>

namespace mh::billtypes {

WritesStartedBeside::WritesStartedBeside(const QString& path)
    : path_(QFile::encodeName(path)), worker_([this] { run(); }) {}

WritesStartedBeside::~WritesStartedBeside() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void WritesStartedBeside::run() {
  int fd = -1;
  std::unique_lock lock(mutex_);
  // Often enough that the disk keeps pace with the writer, seldom enough to
  // cost the writer nothing.
  while (!wake_.wait_for(lock, std::chrono::milliseconds(25), [this] { return stopping_; })) {
    lock.unlock();
    if (fd < 0) fd = ::open(path_.constData(), O_RDONLY | O_CLOEXEC);
    // Only starts the writes, never waits for them; where the file system
    // cannot, everything is left to the sync.
    if (fd >= 0) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    lock.lock();
  }
  if (fd >= 0) ::close(fd);
}

}  // namespace mh::billtypes
