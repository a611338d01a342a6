#pragma once
// Where the layout tools' alignment bar, nudge bar and undo button stand at
// the canvas frame's top right, and the slide-in that brings the bars down
// into view. It places and shows them; what their buttons do is
// AlignNudgeBars' and LayoutUndo's.
#include <QObject>

class QTimer;

namespace mh {

class CanvasControls;
class LayoutToolsHost;

class BarPlacement : public QObject {
  Q_OBJECT

 public:
  // controls and host must outlive the placement.
  BarPlacement(CanvasControls& controls, LayoutToolsHost& host);

  // The window's layout gave the canvas frame its size: the bars are placed
  // at its top right again, from its new width and their own. The alignment
  // bar is parked above the frame and hidden; a nudge bar in view stays at
  // its height, a hidden one is parked with the alignment bar.
  void frameResized();
  // The nudge bar comes into view at the frame's top right; one still parked
  // above the frame slides down.
  void slideInNudgeBar();
  // A rectangle selection caught count blocks: two or more slide the
  // alignment bar in and show the nudge bar beside it, one brings the nudge
  // bar alone, none takes both bars and the undo button away.
  void showForSelection(int count);
  // The bill was locked: the slides stop, the bars and the undo button go.
  void putAway();
  // The undo button 3 pixels left of the nudge bar as it stands, or under
  // the alignment bar's right end where the frame leaves no room there.
  void placeUndoBesideNudgeBar();

  QTimer* alignSlideTimer() const { return alignSlideTimer_; }
  QTimer* nudgeSlideTimer() const { return nudgeSlideTimer_; }

 private:
  void parkAlignBar();
  void sizeUndoButton();
  // The nudge bar's left, 2 pixels left of where the alignment bar stands
  // at the frame's top right.
  int nudgeBarLeft() const;
  void alignSlideTick();
  void nudgeSlideTick();

  CanvasControls& w_;
  LayoutToolsHost& host_;
  QTimer* alignSlideTimer_ = nullptr;
  QTimer* nudgeSlideTimer_ = nullptr;
  int alignSlideStep_ = 0;
  int nudgeSlideStep_ = 0;
};

}  // namespace mh
