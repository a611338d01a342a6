// Pictures decoded on a helper thread ahead of their use: the window's start decodes its skin's pictures while it
// builds its controls.
#include "PicturePrefetch.h"

#include "PictureFile.h"

namespace mh {

PicturePrefetch::PicturePrefetch(QStringList paths) : paths_(std::move(paths)), pictures_(paths_.size()) {
  thread_ = std::thread([this] { decodeAll(); });
}

PicturePrefetch::~PicturePrefetch() {
  if (thread_.joinable()) thread_.join();
}

void PicturePrefetch::decodeAll() {
  for (int i = 0; i < paths_.size(); ++i) {
    QImage picture = ReadPictureFile(paths_[i]);
    std::lock_guard lock(mutex_);
    pictures_[i] = std::move(picture);
    ++decoded_;
    decodedOne_.notify_all();
  }
}

std::optional<QImage> PicturePrefetch::take(const QString& path) {
  const int i = paths_.indexOf(path);
  if (i < 0) return std::nullopt;
  std::unique_lock lock(mutex_);
  decodedOne_.wait(lock, [&] { return decoded_ > i; });
  return pictures_[i];
}

}  // namespace mh
