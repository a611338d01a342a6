#pragma once
// The special-character strip of record entry at the canvas frame's top
// right: shown for the block with the focus while the bill is locked, a cell
// framed under the pointer, the character of the cell released over put into
// the current block at its caret.
#include <QObject>

class QFrame;
class QLabel;

namespace mh {

class CanvasControls;
class DesignerCanvas;

class SpecialCharPicker : public QObject {
  Q_OBJECT

 public:
  // Makes the hidden strip on the controls' frame; designer and controls
  // must outlive the picker.
  SpecialCharPicker(DesignerCanvas& designer, CanvasControls& controls);

  // Shows the strip at the frame's top right, or hides it.
  void showStrip(bool visible);
  // Draws the strip ahead of its first showing.
  void prepareStrip();
  // Release over the strip at x.
  void pick(double x);

  QLabel* strip() const { return strip_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DesignerCanvas& designer_;
  CanvasControls& w_;
  QLabel* strip_ = nullptr;
  QFrame* highlight_ = nullptr;
};

}  // namespace mh
