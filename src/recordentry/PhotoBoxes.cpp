// The photo boxes under the photo blocks: choosing, showing and clearing a block's picture.
#include "PhotoBoxes.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

#include "RecordEntryWindow.h"
#include "common/ShellFolders.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

namespace mh {

PhotoBoxes::PhotoBoxes(RecordEntryWindow& window, QObject* parent) : QObject(parent), window_(window) {}

// A box number of 0 or less gives no box without asking the window.
QWidget* PhotoBoxes::box(int k) const { return k > 0 ? window_.photoBox(k) : nullptr; }

bool PhotoBoxes::boxShown(int k) const {
  QWidget* w = box(k);
  return w && !w->isHidden();
}

QHash<BlockNumber, QImage> PhotoBoxes::shownPhotos() const {
  QHash<BlockNumber, QImage> shown;
  for (const PhotoBufferRow& row : buffer_.rows) {
    // Cancelled rows and hidden boxes are skipped, and pictures that do not decode are left out.
    if (row.cancelled || !boxShown(row.box)) continue;
    const QImage picture = QImage::fromData(buffer_.pictureOfBox(row.box));
    if (!picture.isNull()) shown.insert(BlockNumber(row.block), picture);
  }
  return shown;
}

void PhotoBoxes::followBoxes() {
  for (const PhotoBufferRow& r : buffer_.rows) {
    QWidget* shown = box(r.boxNumber());
    if (!shown) continue;
    // Removing the filter first keeps one filter per box when this runs again for the same boxes.
    shown->removeEventFilter(this);
    shown->installEventFilter(this);
  }
}

QImage PhotoBoxes::pictureOfBox(int k) const {
  const QByteArray bytes = buffer_.pictureOfBox(k);
  QImage picture;
  // No bytes, bytes that do not decode, or a zero-width picture all give a null image, so
  // drawPhoto never divides by zero.
  if (bytes.isEmpty() || !picture.loadFromData(bytes) || picture.width() <= 0) return QImage();
  return picture;
}

void PhotoBoxes::drawPhoto(int k, const QImage& picture) {
  QWidget* shown = box(k);
  if (!shown || picture.isNull()) return;
  // Fitted to the box's inner width, the box takes the picture's proportions.
  auto* pic = qobject_cast<PictureBox*>(shown);
  const int w = pic ? pic->innerSize().width() : shown->width();
  // The height keeps the picture's proportions: an 800 × 600 picture in a box 200 px wide gives
  // 150 px, and never less than 1.
  const int h = std::max(1, int(std::lround(double(picture.height()) * w / picture.width())));
  // A box that is no PictureBox only takes the size.
  if (!pic) {
    shown->resize(w, h);
    return;
  }
  pic->setInnerSize(QSize(w, h));
  pic->clear();
  pic->setScaledPicture(picture, QSize(w, h));
}

void PhotoBoxes::choosePhoto(int k) {
  if (k <= 0) return;
  if (!window_.billLocked()) {
    dialogs().info(QStringLiteral("切换至锁定状态后再双击更换图片！"));
    return;
  }
  const QString path =
      ShowFileDialog(window_.owner(), QString(), QStringLiteral("请选择一个图片或照片"),
                     QStringLiteral("图片文件(*.JPG) (*.jpg *.JPG)"), false);
  // A cancelled dialog or a choice the buffer refuses changes nothing and emits no signal.
  if (path.isEmpty() || !buffer_.choose(k, path)) return;
  emit photoChosen();
  const QImage picture = pictureOfBox(k);
  if (!picture.isNull()) window_.keepPhotoOnCanvas(k, picture);
  placeBox(k);
  drawPhoto(k, picture);
}

void PhotoBoxes::placeBox(int k) {
  const int row = buffer_.rowOfBox(k);
  if (row < 0) return;
  const int block = buffer_.rows[row].block;
  const QWidget* view = block >= 1 && block <= window_.blockCount() ? window_.blockWidget(block) : nullptr;
  if (QWidget* shown = box(k); shown && view) {
    const QRect r = view->geometry();
    // Square at first. drawPhoto then sets the height to the picture's proportions.
    shown->setGeometry(r.left(), r.top() + r.height(), r.width(), r.width());
  }
}

void PhotoBoxes::showBoxes() {
  for (const PhotoBufferRow& r : buffer_.rows) {
    const int k = r.boxNumber();
    auto* pic = qobject_cast<PictureBox*>(box(k));
    if (!pic) continue;
    // What the canvas draws when it places the box again is this record's
    // picture, or none: never one it showed before.
    const QImage picture = pictureOfBox(k);
    // Kept even when null, so the canvas drops any picture from an earlier record.
    window_.keepPhotoOnCanvas(k, picture);
    placeBox(k);
    // Emptied and framed first; drawPhoto then replaces the frame only when a picture decodes.
    pic->setPicture(QImage());
    pic->showEmptyFrame(QStringLiteral("双击加载图片！"));
    drawPhoto(k, picture);
  }
}

bool PhotoBoxes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (const PhotoBufferRow& r : buffer_.rows) {
      if (box(r.boxNumber()) == watched) {
        choosePhoto(r.boxNumber());
        // The double click is consumed; other events and boxes outside the buffer pass on.
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace mh
