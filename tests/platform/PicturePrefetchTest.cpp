// Pictures decoded ahead on a helper thread: each handed out as decoded, missing and damaged files, and the
// prefetch going away while still decoding.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include "platform/PicturePrefetch.h"

namespace mh {
namespace {

TEST(PicturePrefetch, HandsOutEachPictureAsDecodedAndTellsWhatItWasNotAskedFor) {
  QTemporaryDir dir;
  const QString red = dir.filePath(QStringLiteral("红.png"));
  const QString blue = dir.filePath(QStringLiteral("blue.png"));
  const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
  const QString damaged = dir.filePath(QStringLiteral("damaged.jpg"));
  QImage redPicture(30, 20, QImage::Format_RGB32);
  redPicture.fill(QColor(255, 0, 0));
  ASSERT_TRUE(redPicture.save(red));
  QImage bluePicture(7, 9, QImage::Format_RGB32);
  bluePicture.fill(QColor(0, 0, 255));
  ASSERT_TRUE(bluePicture.save(blue));
  QFile bad(damaged);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("\xff\xd8 not a picture");
  bad.close();

  PicturePrefetch prefetch({red, missing, damaged, blue});
  // Taken out of order, and one twice.
  const std::optional<QImage> b = prefetch.take(blue);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->size(), QSize(7, 9));
  EXPECT_EQ(b->pixelColor(3, 4), QColor(0, 0, 255));
  for (int twice = 0; twice < 2; ++twice) {
    const std::optional<QImage> r = prefetch.take(red);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->size(), QSize(30, 20));
    EXPECT_EQ(r->pixelColor(29, 19), QColor(255, 0, 0));
  }
  // A missing or unreadable file is a null picture; a path not asked for is
  // left to the caller.
  ASSERT_TRUE(prefetch.take(missing).has_value());
  EXPECT_TRUE(prefetch.take(missing)->isNull());
  ASSERT_TRUE(prefetch.take(damaged).has_value());
  EXPECT_TRUE(prefetch.take(damaged)->isNull());
  EXPECT_FALSE(prefetch.take(dir.filePath(QStringLiteral("other.png"))).has_value());
}

TEST(PicturePrefetch, GoesAwayWhileStillDecoding) {
  QTemporaryDir dir;
  QStringList paths;
  QImage picture(400, 400, QImage::Format_RGB32);
  picture.fill(Qt::green);
  for (int i = 0; i < 20; ++i) {
    paths << dir.filePath(QStringLiteral("%1.png").arg(i));
    ASSERT_TRUE(picture.save(paths.last()));
  }
  // Nothing taken: the destructor waits for the helper thread.
  PicturePrefetch prefetch(paths);
}

}  // namespace
}  // namespace mh
