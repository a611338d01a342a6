#pragma once
// The six grips around the current text block of the canvas and the two blue
// marks on the rulers that point at its left and top edges.
//
// The grip outside the top-left corner moves the block; the others (top
// middle, outside top-right, outside bottom-left, bottom middle, outside
// bottom-right) resize it (GripRole.h). There are no grips on the middle of
// the left and right edges.
#include <QColor>
#include <QLine>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <memory>

#include "GripBlockSource.h"
#include "GripRole.h"

class QWidget;

namespace mh {

class PictureBox;

// Where the grips and marks go for one block rectangle.
struct GripLayout {
  GripPoints grips;     // top-left corners in canvas pixels
  QLine topRulerMark;   // mark on the top ruler, frame pixels
  QLine leftRulerMark;  // mark on the left ruler, frame pixels
};

// Grips for block (L, T, W, H) with grips of inner size (w, h), each placed
// from the ones before it: Move at (L - w, T - h); Top at
// (leftMove + w/2 + W/2, topMove); TopRight at (leftMove + w + W, topMove);
// BottomLeft at (leftMove, topMove + h + H); Bottom at (leftTop,
// topBottomLeft); BottomRight at (leftTopRight, topBottomLeft); halves
// rounded to even. The marks use the canvas's home
// offsets 16 and 12 whatever the canvas's place: the top mark from (L + 16, 0) to
// (L + 16, 7), the left mark from (0, T + 12) to (7, T + 12).
GripLayout LayoutGrips(const QRect& block, const QSize& gripInner);

// Where the grips stand while `grip` is dragged by offset (canvas
// pixels, from the press) from where they stood at the press (start). The
// dragged grip stays under the pointer and the edges it drags follow it, also
// where the block itself stops (at size 0, or with its corner kept on the
// paper), so grips may pass each other; the grips between are placed from
// them. block is the block's rectangle now: the grips of a moved block keep
// its size, and the top grip pushing a zero-height block down takes the
// bottom grips along.
GripPoints DraggedGrips(Grip grip, const GripPoints& start, QPoint offset, const QRect& block, const QSize& gripInner);

// Owns the six grips on the canvas and the two ruler marks on
// the frame. Grips are 9 x 9 pixel boxes with a sunken border; the move grip
// light grey with the block number in red, the top-right grip white, the
// others the window colour; each with its move or resize cursor. Grips start hidden, the marks
// stay hidden until the first showGrips.
class GripSet : public QObject {
  Q_OBJECT

 public:
  using Block = GripBlock;

  // source tells where the current block is whenever the grips are placed.
  GripSet(QWidget* canvas, QWidget* frame, std::unique_ptr<GripBlockSource> source, QObject* parent = nullptr);
  ~GripSet() override;

  PictureBox* grip(Grip which) const { return grips_.at(GripIndex(which)); }
  QWidget* topRulerMark() const { return topRulerMark_; }
  QWidget* leftRulerMark() const { return leftRulerMark_; }

  // Shows or hides the grips and, either way, puts grips and marks in place
  // around the current block, redraws its number in the move grip and shows
  // the marks.
  void showGrips(bool visible);

  // Moves the top-ruler mark to the block's left edge (after a move).
  void placeTopRulerMark(int blockLeft);

 private:
  std::array<PictureBox*, kGripCount> grips_{};
  QWidget* topRulerMark_ = nullptr;
  QWidget* leftRulerMark_ = nullptr;
  std::unique_ptr<GripBlockSource> source_;
};

}  // namespace mh
