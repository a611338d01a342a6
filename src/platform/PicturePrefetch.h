#pragma once
// Pictures decoded on a helper thread ahead of their use: the window's start
// decodes its skin's pictures while it builds its controls.
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace mh {

class PicturePrefetch {
 public:
  // Starts decoding the pictures, in the order given.
  explicit PicturePrefetch(QStringList paths);
  // Waits for the helper thread.
  ~PicturePrefetch();
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // The picture of path once decoded: a null image when the file is missing
  // or cannot be read; nothing when path was not asked for.
  std::optional<QImage> take(const QString& path);

 private:
  void decodeAll();

  const QStringList paths_;
  QVector<QImage> pictures_;
  std::mutex mutex_;
  std::condition_variable decodedOne_;
  int decoded_ = 0;
  std::thread thread_;
};

}  // namespace mh
