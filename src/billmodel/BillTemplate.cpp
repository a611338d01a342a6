#include "BillTemplate.h"

#include "PictureResolution.h"

#include <QBuffer>
#include <QImageReader>

namespace mh {

int BillTemplate::addBlock(const TemplateBlock& b) {
  blocks_.append(b);
  return count();
}

QString BillTemplate::firstPartName() const { return partNames.size() >= 2 ? partNames.first() : QString(); }

int BillTemplate::blockWithMode(AutoMode mode) const {
  for (int i = 1; i <= count(); ++i)
    if (block(i).mode() == mode) return i;
  return 0;
}

int BillTemplate::photoIndexOf(int number) const {
  if (!hasBlock(number) || !block(number).isPhoto()) return 0;
  int k = 0;
  for (int i = 1; i <= number; ++i)
    if (block(i).isPhoto()) ++k;
  return k;
}

int BillTemplate::blockOfPhotoIndex(int k) const {
  int seen = 0;
  for (int i = 1; i <= count(); ++i)
    if (block(i).isPhoto() && ++seen == k) return i;
  return 0;
}

QImage BillTemplate::backgroundImage() const {
  if (backgroundBytes.isEmpty()) return {};
  return QImage::fromData(backgroundBytes);
}

QSizeF BillTemplate::pictureSizeMm(const QByteArray& pictureBytes) {
  if (pictureBytes.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(pictureBytes);
  buffer.open(QIODevice::ReadOnly);
  const QSize pixels = QImageReader(&buffer).size();  // the header only
  if (!pixels.isValid() || pixels.isEmpty()) return {};
  const QPointF dpm = RecordedDotsPerMetre(pictureBytes);
  const double defaultDpm = kDefaultPictureDpi / 0.0254;
  const double dpmX = dpm.x() > 0 ? dpm.x() : defaultDpm;
  const double dpmY = dpm.y() > 0 ? dpm.y() : defaultDpm;
  return QSizeF(pixels.width() / dpmX * 1000.0, pixels.height() / dpmY * 1000.0);
}

QSizeF BillTemplate::paperSizeMm() const {
  if (paperWidth.mm() > 0 && paperHeight.mm() > 0) return QSizeF(paperWidth.mm(), paperHeight.mm());
  const QSizeF picture = pictureSizeMm(backgroundBytes);
  if (!picture.isEmpty()) return picture;
  return QSizeF(kDefaultPaperWidthMm, kDefaultPaperHeightMm);
}

}  // namespace mh
