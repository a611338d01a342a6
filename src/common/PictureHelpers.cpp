// Where a picture lands in a box: fitted or stretched, or with its aspect kept; and the notice of a box without a
// picture.
#include "PictureHelpers.h"

#include "Units.h"

namespace mh {

QRect fitRectForImage(const QSize& image, const QSize& box, bool fit) {
  const int W = box.width();
  const int H = box.height();
  if (!fit) return QRect(0, 0, W, H);
  const double w = image.width();
  const double h = image.height();
  if (w <= 0 || h <= 0) return QRect();
  if (w > W || h > H) {
    if (w > h) {
      const int height = roundHalfEven(h / w * W);
      return QRect(0, roundHalfEven((H - height) / 2.0), W, height);
    }
    const int width = roundHalfEven(w / h * H);
    return QRect(roundHalfEven((W - width) / 2.0), 0, width, H);
  }
  return QRect(roundHalfEven((W - w) / 2.0), roundHalfEven((H - h) / 2.0), image.width(), image.height());
}

QRect fitRectForAspect(const QSize& source, const QSize& target) {
  if (source.width() <= 0 || source.height() <= 0) return QRect();
  const double a = static_cast<double>(source.width()) / source.height();
  if (a > 1.0) {
    const int width = target.width();
    const int height = roundHalfEven(width / a);
    return QRect(0, roundHalfEven((target.height() - height) / 2.0), width, height);
  }
  const int height = target.height();
  const int width = roundHalfEven(a * height);
  return QRect(roundHalfEven((target.width() - width) / 2.0), 0, width, height);
}

}  // namespace mh
