#pragma once
// What record entry works on in the main window, handed to it by the window
// side: the record grid, the input-history list, the canvas with the text
// blocks and the photo boxes, the new-record button, and the few things only
// the window knows (whether the bill is locked, the block menu of F4).
#include <QString>

class QImage;
class QListWidget;
class QTableView;
class QWidget;

namespace mh {

class BlockFollower;
struct OpenBill;

class RecordEntryWindow {
 public:
  virtual ~RecordEntryWindow() = default;

  // The window: parent of record entry's dialogs.
  virtual QWidget* owner() = 0;
  // The bill type open in the window, shared with the designer and printing.
  virtual OpenBill& openBill() = 0;
  // The record grid; the window may make it on this first call.
  virtual QTableView* recordGrid() = 0;
  // The input-history list; the window may make it on this first call.
  virtual QListWidget* historyList() = 0;
  // The bill canvas: the blocks and the photo boxes are its children.
  virtual QWidget* canvas() = 0;
  // Photo box k (1..) on the canvas, null when the bill has none such.
  virtual QWidget* photoBox(int k) const = 0;
  // Photo box k shows picture (null = none) for the record shown: the
  // canvas keeps it and draws it whenever it places the box again (a photo
  // block moved or resized, the photo boxes made again).
  virtual void keepPhotoOnCanvas(int k, const QImage& picture) = 0;
  // The canvas makes its photo boxes match the template's numbering again:
  // a box the template removed goes.
  virtual void syncPhotoBoxes() = 0;
  virtual void setNewRecordEnabled(bool enabled) = 0;
  // Locked = the blocks take typing; unlocked = they are design objects.
  virtual bool billLocked() const = 0;
  // The block the designer last made current, 0 = none.
  virtual int currentBlock() const = 0;
  // Frames the canvas, with room for the record panel or without.
  virtual void placeCanvasFrame(bool withRecordPanel) = 0;
  // F4 in a block: the block's popup menu.
  virtual void popupBlockMenu(int block) = 0;

  // The text blocks 1..blockCount() on the canvas.
  virtual int blockCount() const = 0;
  // The block's widget (geometry, visibility), null when it has none.
  virtual QWidget* blockWidget(int block) const = 0;
  virtual QString blockText(int block) const = 0;
  virtual void setBlockText(int block, const QString& text) = 0;
  virtual void insertAtBlockCaret(int block, const QString& text) = 0;
  // Focus into a block, as the window moves it between blocks.
  virtual void focusBlock(int block) = 0;
  // Focus into a block with the caret after its text.
  virtual void focusBlockAtEnd(int block) = 0;
  // Hands the block's text changes, keys and focus changes to follower,
  // which outlives the following. False when the block has no view or is
  // followed already.
  virtual bool followBlock(int block, BlockFollower& follower) = 0;
  virtual void unfollowBlock(int block) = 0;
};

}  // namespace mh
