// Record entry's photo blocks: the picture buffer, choosing, showing and clearing a block's picture.
#include "RecordEntry.h"

#include <QImage>
#include <QPen>
#include <QWidget>

#include "common/ShellFolders.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

namespace mh {

QWidget* RecordEntry::photoBox(int k) const { return k > 0 ? window_.photoBox(k) : nullptr; }

bool RecordEntry::photoBoxShown(int box) const {
  QWidget* w = photoBox(box);
  return w && !w->isHidden();
}

void RecordEntry::photoBoxesRemoved() { window_.syncPhotoBoxes(); }

QHash<BlockNumber, QImage> RecordEntry::shownPhotos() const {
  QHash<BlockNumber, QImage> shown;
  for (const PhotoBufferRow& row : photos_.rows) {
    if (row.cancelled || !photoBoxShown(row.box)) continue;
    const QImage picture = QImage::fromData(photos_.pictureOfBox(row.box));
    if (!picture.isNull()) shown.insert(BlockNumber(row.block), picture);
  }
  return shown;
}

void RecordEntry::followPhotoBoxes() {
  for (const PhotoBufferRow& r : photos_.rows) {
    QWidget* box = photoBox(r.boxNumber());
    if (!box) continue;
    box->removeEventFilter(this);
    box->installEventFilter(this);
  }
}

void RecordEntry::photoBoxesChanged() {
  photos_.follow(window_.openBill().tpl, shown_.newPending ? 0 : shown_.id);
  followPhotoBoxes();
  // A block that left the photo mode shows its text box again.
  showBlocksByMode();
  // The boxes made again show the record's pictures, each under its block.
  if (recordOpen()) showPhotoBoxes();
}

QImage RecordEntry::pictureOfBox(int k) const {
  const QByteArray bytes = photos_.pictureOfBox(k);
  QImage picture;
  if (bytes.isEmpty() || !picture.loadFromData(bytes) || picture.width() <= 0) return QImage();
  return picture;
}

void RecordEntry::drawPhoto(int k, const QImage& picture) {
  QWidget* box = photoBox(k);
  if (!box || picture.isNull()) return;
  // Fitted to the box's inner width, the box takes the picture's proportions.
  auto* pic = qobject_cast<PictureBox*>(box);
  const int w = pic ? pic->innerSize().width() : box->width();
  const int h = std::max(1, int(std::lround(double(picture.height()) * w / picture.width())));
  if (!pic) {
    box->resize(w, h);
    return;
  }
  pic->setInnerSize(QSize(w, h));
  pic->clear();
  pic->setPicture(picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void RecordEntry::choosePhoto(int k) {
  if (k <= 0) return;
  if (!window_.billLocked()) {
    dialogs().info(QStringLiteral("切换至锁定状态后再双击更换图片！"));
    return;
  }
  const QString path =
      ShowFileDialog(window_.owner(), QString(), QStringLiteral("请选择一个图片或照片"),
                     QStringLiteral("图片文件(*.JPG) (*.jpg *.JPG)"), false);
  if (path.isEmpty() || !photos_.choose(k, path)) return;
  // A chosen picture is work of the user's that the next save stores.
  markChanged();
  const QImage picture = pictureOfBox(k);
  if (!picture.isNull()) window_.keepPhotoOnCanvas(k, picture);
  placePhotoBox(k);
  drawPhoto(k, picture);
}

void RecordEntry::placePhotoBox(int k) {
  const int row = photos_.rowOfBox(k);
  if (row < 0) return;
  const int block = photos_.rows[row].block;
  const QWidget* view = block >= 1 && block <= window_.blockCount() ? window_.blockWidget(block) : nullptr;
  if (QWidget* box = photoBox(k); box && view) {
    const QRect r = view->geometry();
    box->setGeometry(r.left(), r.top() + r.height(), r.width(), r.width());
  }
}

void RecordEntry::showPhotoBoxes() {
  for (const PhotoBufferRow& r : photos_.rows) {
    const int k = r.boxNumber();
    auto* pic = qobject_cast<PictureBox*>(photoBox(k));
    if (!pic) continue;
    // What the canvas draws when it places the box again is this record's
    // picture, or none: never one it showed before.
    const QImage picture = pictureOfBox(k);
    window_.keepPhotoOnCanvas(k, picture);
    placePhotoBox(k);
    pic->setPicture(QImage());
    {
      // The frame shows where the picture goes on the white paper.
      auto p = pic->painter();
      p->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
      p->drawRect(QRect(QPoint(0, 0), pic->innerSize()).adjusted(0, 0, -1, -1));
    }
    pic->setCurrentPos(QPointF(3, 3));
    pic->printText(QStringLiteral("双击加载图片！"));
    drawPhoto(k, picture);
  }
}

}  // namespace mh
