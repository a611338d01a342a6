#pragma once
// The bill canvas area of the main window, built and owned here: the canvas
// frame, the bill canvas on it with its block views (the hidden template
// block first), the rubber band, the grips and the layout tools' alignment
// and nudge bars and undo button. The designer and its layout tools work on
// these controls; the window gives the frame its rectangle and the controls
// place themselves inside it.
#include <QVector>
#include <memory>

class QFrame;
class QRect;
class QWidget;

namespace mh {

class DesignerController;
class GripSet;
class PictureBox;

class CanvasControls {
 public:
  // Builds the controls on window. designer is the window's, still empty
  // while the controls are built: the grips follow its current block once
  // it is made.
  CanvasControls(QWidget& window, const std::unique_ptr<DesignerController>& designer);
  CanvasControls(const CanvasControls&) = delete;
  CanvasControls& operator=(const CanvasControls&) = delete;

  QWidget& window() const { return window_; }
  PictureBox& frame() const { return *frame_; }
  PictureBox& canvas() const { return *canvas_; }
  // The hidden template block the designer copies its blocks from.
  QWidget& templateBlock() const { return *blocks_[0]; }
  // 0 = the hidden template block, 1..n the block views.
  QVector<QWidget*>& blocks() { return blocks_; }
  const QVector<QWidget*>& blocks() const { return blocks_; }
  QFrame& band() const { return *band_; }
  GripSet& grips() const { return *grips_; }
  PictureBox& alignBar() const { return *alignBar_; }
  PictureBox& nudgeBar() const { return *nudgeBar_; }
  PictureBox& undoButton() const { return *undoButton_; }

  // --- Placing (the window's layout pass, in this order) ---
  // With no bill type open the canvas stands at its home in the frame and
  // fills the frame as it stands.
  void placeCanvasAtHome();
  // The rubber band lies over the hidden template block.
  void placeBandOverTemplate();
  // The frame in its rectangle on the window (pixels).
  void placeFrame(const QRect& rect);

 private:
  QWidget& window_;
  PictureBox* frame_ = nullptr;
  PictureBox* canvas_ = nullptr;
  QVector<QWidget*> blocks_;
  QFrame* band_ = nullptr;
  GripSet* grips_ = nullptr;
  PictureBox* alignBar_ = nullptr;
  PictureBox* nudgeBar_ = nullptr;
  PictureBox* undoButton_ = nullptr;
};

}  // namespace mh
