#pragma once
// A bill type as the program works with it: its row of zhong and its text
// blocks from shuxing. Blocks are numbered 1..n as everywhere in the program
// (block i is the i-th row in block-number order); gaps in the stored
// numbering close up when a template is loaded.
#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include "BlockNumber.h"
#include "TemplateBlock.h"

namespace mh {

// The resolution of a background picture that records none of its own.
inline constexpr double kDefaultPictureDpi = 96.0;
// The paper of a bill that has neither a stored size nor a background picture.
inline constexpr double kDefaultPaperWidthMm = 210.0;
inline constexpr double kDefaultPaperHeightMm = 297.0;

class BillTemplate {
 public:
  QString code;           // 票据代码
  QString name;           // 票种名称
  bool hasRow = false;    // a zhong row was found for the code
  Distance paperWidth;    // 0 when not stored
  Distance paperHeight;
  QStringList partNames;  // at most six; empty = single part
  QString numberCounter;  // stored number-control value, "" = no number control
  QString notes;
  QByteArray backgroundBytes;  // the stored picture file bytes, empty = none

  int count() const { return int(blocks_.size()); }
  bool hasBlock(int number) const { return number >= 1 && number <= count(); }
  // Block 1..n; asking for another number is a programming error.
  TemplateBlock& block(int number) { return blocks_[number - 1]; }
  const TemplateBlock& block(int number) const { return blocks_[number - 1]; }
  bool hasBlock(BlockNumber block) const { return hasBlock(block.stored()); }
  TemplateBlock& block(BlockNumber block) { return blocks_[block.index()]; }
  const TemplateBlock& block(BlockNumber block) const { return blocks_[block.index()]; }
  const QVector<TemplateBlock>& blocks() const { return blocks_; }
  // Adds a block as number n + 1 and returns its number.
  int addBlock(const TemplateBlock& b);
  // Opening the bill: its photo boxes are numbered afresh in block order.
  void setBlocks(QVector<TemplateBlock> blocks) {
    blocks_ = std::move(blocks);
    photoBoxes_.clear();
    numberPhotoBoxes();
  }

  // The first part name when there are two or more parts, else "".
  QString firstPartName() const;
  // Number of the first block of mode, 0 = none.
  int blockWithMode(AutoMode mode) const;
  // Photo boxes are numbered for as long as the bill stays open: opening it
  // numbers its photo blocks 1, 2, ... in block order; a block given the
  // photo mode afterwards gets the number after the highest box; a box whose
  // block left the photo mode keeps its number, hidden, so no later box takes
  // it, until a confirmed record save removes the hidden boxes. A removed
  // box's number is a gap that no box takes again; removed numbers above
  // every box left are no longer counted, so the next box may take them.
  // Pictures are stored by block, never by box number.
  //
  // k for block number's photo box, 0 for a block that is not a photo block.
  int photoIndexOf(int number) const;
  // The block number of photo box k, 0 = none, a hidden or a removed box.
  int blockOfPhotoIndex(int k) const;
  // Whether box k was removed (a gap in the numbering).
  bool photoBoxRemoved(int k) const;
  // The highest photo box number, hidden boxes included, removed ones below
  // it counted as the gaps they are.
  int photoBoxCount() const { return int(photoBoxSlots().size()); }
  // Fixes the numbers after a block's mode changed: a new photo block takes
  // the next number, a block that left the photo mode leaves its box hidden.
  void numberPhotoBoxes() { photoBoxes_ = photoBoxSlots(); }
  // A confirmed record save has deleted the hidden boxes' pictures: the
  // hidden boxes go. Returns their numbers, lowest first.
  QVector<int> removeHiddenPhotoBoxes();

  // The background picture decoded; a null image when there is none or the
  // bytes are not a picture.
  QImage backgroundImage() const;

  // The bill's paper in millimetres: the stored size; for a bill without one
  // the background picture's pixels at the picture's own resolution (or
  // kDefaultPictureDpi when it records none); A4 when there is neither. It
  // never depends on the screen or the printer.
  QSizeF paperSizeMm() const;

  // The size of a picture file's pixels at the resolution its header records
  // (BMP, PNG, JPEG), or at kDefaultPictureDpi when it records none; empty
  // when the bytes are no picture. Reads headers only, so it is cheap.
  static QSizeF pictureSizeMm(const QByteArray& pictureBytes);

 private:
  struct PhotoBoxSlot {
    int block = 0;         // 0 = hidden (its block left the photo mode) or removed
    QString photoId;       // the picture id the box was made for
    bool removed = false;  // a gap: removed at a confirmed record save
  };
  // The numbered boxes, index k - 1, with the photo blocks not numbered yet
  // appended in block order.
  QVector<PhotoBoxSlot> photoBoxSlots() const;

  QVector<TemplateBlock> blocks_;
  QVector<PhotoBoxSlot> photoBoxes_;  // as numbered by numberPhotoBoxes()
};

}  // namespace mh
