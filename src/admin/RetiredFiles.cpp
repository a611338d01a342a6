// The live files a restore puts its copies over.
#include "RetiredFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <system_error>
#include <thread>

namespace mh::admin {

void RetiredFiles::hold(const QString& path) {
  // A path handle: it needs no read right and keeps the file as it is.
  const int fd = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
  if (fd >= 0) held_.push_back(fd);
}

void RetiredFiles::release() {
  if (held_.empty()) return;
  // The last close of a replaced file frees its blocks in the closing
  // thread; one thread each lets the file system free them together.
  std::vector<std::thread> closers;
  for (size_t i = 1; i < held_.size(); ++i) {
    try {
      closers.emplace_back([fd = held_[i]] { ::close(fd); });
    } catch (const std::system_error&) {
      ::close(held_[i]);  // no thread to spare: freed in turn
    }
  }
  ::close(held_.front());
  for (std::thread& closer : closers) closer.join();
  held_.clear();
}

}  // namespace mh::admin
