#pragma once
// The layout tools' mouse on the bill canvas. Unlocked, Ctrl-drags select
// blocks by a rubber band, Ctrl+Alt- (or Alt-) drags draw a new block and a
// double click adds one at the pointer; locked, drags pan the bill and a
// double click brings it home. A right click locks or unlocks.
#include <QObject>
#include <QPoint>
#include <QPointF>

class QMouseEvent;

namespace mh {

class AlignReferenceController;
class BarPlacement;
class CanvasControls;
class DesignerCanvas;
class LayoutToolsHost;
class LayoutUndo;
class SpecialCharPicker;

class CanvasMouse : public QObject {
  Q_OBJECT

 public:
  // Each must outlive the mouse. A rectangle selection fills alignReference
  // with the blocks it caught, brings the bars (placement) and offers the
  // undo; it puts the special-character strip away.
  CanvasMouse(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host, BarPlacement& placement,
              LayoutUndo& undo, AlignReferenceController& alignReference, SpecialCharPicker& specialChars);

  // The bill was locked, or a right click asks to lock it: a selection or
  // drawing under way ends, its rubber band goes and the releases of its
  // buttons select and draw nothing.
  void cancelGesture();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pressed(QMouseEvent* e);
  void moved(QMouseEvent* e);
  void released(QMouseEvent* e);
  void doubleClicked();
  void rectangleSelection();
  void drawBlock();

  DesignerCanvas& designer_;
  CanvasControls& w_;
  LayoutToolsHost& host_;
  BarPlacement& placement_;
  LayoutUndo& undo_;
  AlignReferenceController& alignRef_;
  SpecialCharPicker& specialChars_;

  bool ctrlSelecting_ = false;
  bool drawing_ = false;
  bool gestureCancelled_ = false;  // until the next press
  QPoint down_;  // the press, canvas pixels
  bool panning_ = false;
  QPointF panStartGlobal_;
  QPoint panStartPos_;
};

}  // namespace mh
