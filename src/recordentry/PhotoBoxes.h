#pragma once
// The photo boxes under the photo blocks and the buffer of their pictures:
// each box shows the picture of the record shown, or the one chosen for it
// by a double click and not saved yet, or an empty frame asking for one.
#include <QHash>
#include <QImage>
#include <QObject>

#include "billmodel/BlockNumber.h"
#include "records/PhotoBuffer.h"

class QEvent;
class QWidget;

namespace mh {

class RecordEntryWindow;

class PhotoBoxes : public QObject {
  Q_OBJECT

 public:
  // window outlives the boxes.
  explicit PhotoBoxes(RecordEntryWindow& window, QObject* parent = nullptr);

  // The pictures of the record shown and those chosen for it, by box; the
  // save and the preparation read and change it.
  PhotoBuffer& buffer() { return buffer_; }
  const PhotoBuffer& buffer() const { return buffer_; }
  bool boxShown(int box) const;
  // The pictures the photo boxes show, by their blocks: the shown record's
  // stored ones and those chosen for it and not yet saved.
  QHash<BlockNumber, QImage> shownPhotos() const;
  // Every photo box of the buffer takes its double click here.
  void followBoxes();
  // Every photo box shows the picture its buffer row holds, or, without
  // one, an empty frame that says to double-click it: never the picture of
  // a record shown before.
  void showBoxes();
  // A double click on photo box k: chooses its picture.
  void choosePhoto(int k);

 signals:
  // The user chose a picture: work of his the next save stores.
  void photoChosen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* box(int k) const;
  // Puts photo box k under its block, as wide as the block and square.
  void placeBox(int k);
  // The picture box k's buffer row holds, decoded; null = none, or a file
  // that is no picture.
  QImage pictureOfBox(int k) const;
  // Draws picture into photo box k, fitted to the box's width; a null
  // picture (none, or a file that is no picture) leaves the box as it was.
  void drawPhoto(int k, const QImage& picture);

  RecordEntryWindow& window_;
  PhotoBuffer buffer_;
};

}  // namespace mh
