#pragma once
// The six grips around the current text block of the canvas and the two blue
// marks on the rulers that point at its left and top edges.
//
// Grip 0 (outside the top-left corner) moves the block; 1 (top middle),
// 2 (outside top-right), 3 (outside bottom-left), 4 (bottom middle) and
// 5 (outside bottom-right) resize it. There are no grips on the middle of the
// left and right edges.
#include <QColor>
#include <QLine>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>

class QWidget;

namespace mh {

class PictureBox;

inline constexpr int kGripCount = 6;

// Where the grips and marks go for one block rectangle.
struct GripLayout {
  std::array<QPoint, kGripCount> grips;  // top-left corners in canvas pixels
  QLine topRulerMark;   // mark on the top ruler, frame pixels
  QLine leftRulerMark;  // mark on the left ruler, frame pixels
};

// Grips for block (L, T, W, H) with grips of inner size (w, h), each placed
// from the ones before it: 0 at (L - w, T - h); 1 at (left0 + w/2 + W/2, top0);
// 2 at (left0 + w + W, top0); 3 at (left0, top0 + h + H); 4 at (left1, top3);
// 5 at (left2, top3); halves rounded to even. The marks use the canvas's home
// offsets 16 and 12 whatever the canvas's place: the top mark from (L + 16, 0) to
// (L + 16, 7), the left mark from (0, T + 12) to (7, T + 12).
GripLayout LayoutGrips(const QRect& block, const QSize& gripInner);

// Where the grips stand while grip `grip` is dragged by offset (canvas
// pixels, from the press) from where they stood at the press (start). The
// dragged grip stays under the pointer and the edges it drags follow it, also
// where the block itself stops (at size 0, or with its corner kept on the
// paper), so grips may pass each other; the grips between are placed from
// them. block is the block's rectangle now: the grips of a moved block keep
// its size, and grip 1 pushing a zero-height block down takes the bottom
// grips along.
std::array<QPoint, kGripCount> DraggedGrips(int grip, const std::array<QPoint, kGripCount>& start, QPoint offset,
                                            const QRect& block, const QSize& gripInner);

// Owns the six grips on the canvas and the two ruler marks on
// the frame. Grips are 9 x 9 pixel boxes with a sunken border; grip 0 light
// grey with the block number in red, grip 2 white, the others the window
// colour; each with its move or resize cursor. Grips start hidden, the marks
// stay hidden until the first showGrips.
class GripSet : public QObject {
  Q_OBJECT

 public:
  // The current block as the grips need it: its rectangle in canvas pixels
  // and its number (0 = none, the hidden template block).
  struct Block {
    QRect rect;
    int number = 0;
  };
  using BlockSource = std::function<Block()>;

  GripSet(QWidget* canvas, QWidget* frame, BlockSource source, QObject* parent = nullptr);

  PictureBox* grip(int index) const { return grips_.at(index); }
  QWidget* topRulerMark() const { return topRulerMark_; }
  QWidget* leftRulerMark() const { return leftRulerMark_; }

  // Shows or hides the grips and, either way, puts grips and marks in place
  // around the current block, redraws its number in grip 0 and shows the marks.
  void showGrips(bool visible);

  // Moves the top-ruler mark to the block's left edge (after a drag of grip 0).
  void placeTopRulerMark(int blockLeft);

 private:
  std::array<PictureBox*, kGripCount> grips_{};
  QWidget* topRulerMark_ = nullptr;
  QWidget* leftRulerMark_ = nullptr;
  BlockSource source_;
};

}  // namespace mh
