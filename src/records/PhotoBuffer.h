#pragma once
// The picture buffer of the record on screen: one row per photo box, telling
// where the picture the box shows comes from and whether the user chose a new
// one. Pictures belong to one record: a selected record brings its own stored
// pictures, a new record starts with none.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

#include "RecordWriter.h"
#include "billmodel/BillTemplate.h"

namespace mh {

inline constexpr const char* kKeepStoredPicture = "延用原有图片";
inline constexpr const char* kCancelledPicture = "已取消";
inline constexpr const char* kNewRecordNumber = "新记录";

struct PhotoBufferRow {
  QString billCode;   // 票据代码
  QString recordNo;   // 记录号: the record's ID as text, "新记录" before it is stored
  int block = 0;      // 字块号
  int box = 0;        // 第几图片: box number k
  bool cancelled = false;  // the box was hidden at a save: "已取消"
  // The box was removed at a confirmed save (its picture deleted then): the
  // row stays marked "已取消" and every later save passes it over.
  bool removed = false;
  QString photoId;    // 图片ID
  QString fileName;   // 图片文件名称: a chosen file, "延用原有图片", or ""
  QByteArray stored;  // the stored picture of the shown record ("延用原有图片")

  int boxNumber() const { return cancelled ? 0 : box; }  // k, 0 when cancelled
};

class PhotoBuffer {
 public:
  QVector<PhotoBufferRow> rows;
  // A file was chosen for a box since the program started (the buffer lives
  // as long as the window): the confirmation's file names are narrower from
  // then on.
  bool fileChosenThisRun = false;

  // One row per shown photo box of the bill, in box order, no picture.
  void reset(const BillTemplate& tpl);
  // After the bill's photo blocks changed: one row per shown box again. A row keeps what it holds by its photo id; a new photo block gets
  // a row without a picture whose record number is recordId ("新记录" for 0);
  // the row of a block that is no photo block any more stays, with no box,
  // so that the next save drops its stored picture.
  void follow(const BillTemplate& tpl, qint64 recordId);
  // The rows take the shown record's stored pictures (block -> bytes).
  void showRecord(qint64 recordId, const QMap<int, QByteArray>& pictures);
  // A new record: no pictures.
  void startNewRecord();
  // Row index of box k (cancelled rows never match), -1 = none.
  int rowOfBox(int k) const;
  // The picture of box k as bytes: the chosen file or the stored picture;
  // empty = nothing to draw.
  QByteArray pictureOfBox(int k) const;
  // Records a chosen file for box k; false when no row has that box (the
  // choice still counts for fileChosenThisRun).
  bool choose(int k, const QString& path);
  // Marks, last row first, every row whose box is no longer shown.
  void markHidden(const std::function<bool(int box)>& shown);
  // Whether the bill has photo boxes, shown or hidden since: every save
  // then asks the user to confirm the pictures.
  bool hasRowsToConfirm() const;
  // The rows the confirmation lists, as indices into rows: those of the
  // lines of confirmationText.
  QVector<int> rowsToConfirm() const;
  // The lines of the confirmation list: every photo box with the picture it
  // shows (a chosen file, "延用原有图片", or none) and the hidden boxes.
  QString confirmationText() const;
  // What to write with the record. Throws dao::Error naming a chosen file
  // that cannot be read.
  QVector<PhotoChange> changes() const;
  // The stored pictures of the shown record that its shown boxes still
  // show, to be stored with the blocks as a record of their own: those kept
  // as stored ("延用原有图片"), and, when the changes are not saved
  // (changesKept false), those a chosen file was to replace.
  QVector<PhotoChange> storedPicturesShown(bool changesKept) const;
  // The confirmed changes were written with the record and the hidden boxes
  // removed: the rows marked "已取消", whose stored pictures went, stay
  // marked and are no choice to confirm, nor a change to write, any more.
  void cancelledBoxesRemoved();

 private:
  static bool listed(const PhotoBufferRow& row);
};

}  // namespace mh
