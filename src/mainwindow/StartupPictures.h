#pragma once
// The skin's pictures the window's start shows, decoded ahead on a helper
// thread while the window builds its controls, and handed out to whichever
// part shows them; once the last is shown the rest go.
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

namespace mh {

class PictureBox;
class PicturePrefetch;

class StartupPictures {
 public:
  // prefetched: the pictures being decoded since before the window was
  // built (prefetch()); without them each picture is read when shown.
  explicit StartupPictures(std::unique_ptr<PicturePrefetch> prefetched);
  ~StartupPictures();
  StartupPictures(const StartupPictures&) = delete;
  StartupPictures& operator=(const StartupPictures&) = delete;

  // Starts decoding the chosen skin's start-up pictures on a helper thread.
  static std::unique_ptr<PicturePrefetch> prefetch();

  // The picture of path, decoded ahead when start-up asked for it; null when
  // missing or unreadable.
  QImage picture(const QString& path);
  // Shows the picture of path in box; a picture that cannot be read leaves
  // the box as it was.
  void show(PictureBox& box, const QString& path);
  // The last of the pictures decoded ahead has been shown: the rest go.
  void drop();

 private:
  // The skin's pictures start-up shows, in the order it shows them.
  static QStringList picturePaths(const QString& skin);

  std::unique_ptr<PicturePrefetch> prefetched_;
};

}  // namespace mh
