// A bill type as the program works with it: its row of zhong and its text blocks from shuxing.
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

QVector<BillTemplate::PhotoBoxSlot> BillTemplate::photoBoxSlots() const {
  QVector<PhotoBoxSlot> boxes = photoBoxes_;
  QVector<bool> numbered(count() + 1, false);
  for (PhotoBoxSlot& slot : boxes) {
    if (slot.removed) continue;
    // A block that left the photo mode, or took it again with a new picture
    // id, no longer owns the box.
    if (slot.block != 0 &&
        (!hasBlock(slot.block) || !block(slot.block).isPhoto() || block(slot.block).photoId() != slot.photoId))
      slot.block = 0;
    if (slot.block != 0) numbered[slot.block] = true;
  }
  for (int i = 1; i <= count(); ++i)
    if (block(i).isPhoto() && !numbered[i]) boxes.append({i, block(i).photoId()});
  return boxes;
}

int BillTemplate::photoIndexOf(int number) const {
  if (!hasBlock(number) || !block(number).isPhoto()) return 0;
  const QVector<PhotoBoxSlot> boxes = photoBoxSlots();
  for (int k = 1; k <= boxes.size(); ++k)
    if (boxes[k - 1].block == number) return k;
  return 0;
}

int BillTemplate::blockOfPhotoIndex(int k) const {
  const QVector<PhotoBoxSlot> boxes = photoBoxSlots();
  return k >= 1 && k <= boxes.size() ? boxes[k - 1].block : 0;
}

bool BillTemplate::photoBoxRemoved(int k) const {
  const QVector<PhotoBoxSlot> boxes = photoBoxSlots();
  return k >= 1 && k <= boxes.size() && boxes[k - 1].removed;
}

QVector<int> BillTemplate::removeHiddenPhotoBoxes() {
  numberPhotoBoxes();
  QVector<int> removed;
  for (int k = 1; k <= photoBoxes_.size(); ++k) {
    PhotoBoxSlot& slot = photoBoxes_[k - 1];
    if (slot.removed || slot.block != 0) continue;
    slot = PhotoBoxSlot{0, QString(), true};
    removed.append(k);
  }
  // Numbers above the last box left are free again: the next box takes the
  // number after the highest box there is.
  while (!photoBoxes_.isEmpty() && photoBoxes_.last().removed) photoBoxes_.removeLast();
  return removed;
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
