#pragma once
// The designer's mouse and bar tools on the main window's canvas: the grip
// drags, the one-level undo button, the canvas mouse (panning, rubber-band
// selection, drawing a block, double click, right click), the alignment bar
// and its reference dialog, the nudge bar, the special-character strip, the
// colour strip and the slide-in of the bars.
//
// The handlers only turn pixels into millimetres and call the layout
// functions (GripDrag, AlignTools, Nudge, ...) on the template's rectangles;
// the designer then places its views from the template.
//
// LayoutTools.cpp makes the tools and routes the events; the grips and the
// undo are in LayoutToolsGrips.cpp, the canvas mouse in
// LayoutToolsCanvasMouse.cpp, the alignment and nudge bars in
// LayoutToolsBars.cpp, the special-character and colour strips in
// LayoutToolsStrips.cpp.
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QVector>
#include <optional>

#include "AlignReferenceController.h"
#include "AlignReferencePresenter.h"
#include "BlockUndo.h"
#include "Grips.h"
#include "LayoutToolsHost.h"

class QFrame;
class QMouseEvent;
class QTimer;

namespace mh {

class CanvasControls;
class DesignerCanvas;
class GripSet;
class PictureBox;

class LayoutTools : public QObject {
  Q_OBJECT

 public:
  // host must outlive the tools.
  // controls are the canvas area's, shown on controls.window().
  LayoutTools(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host, QObject* parent = nullptr);
  ~LayoutTools() override;

  // --- Called by the designer. ---
  // A bill type was opened: the undo snapshot and its offer are forgotten.
  void billOpened();
  // The focus handling of a block: in the unlocked state the nudge bar
  // slides in and the special-character strip goes, in the locked state the
  // strip shows.
  void blockFocused(bool locked);
  void slideInNudgeBar();
  // The window's layout gave the canvas frame its size: the bars are placed
  // at its top right again, from its new width and their own. The alignment
  // bar is parked above the frame and hidden; a nudge bar in view stays at
  // its height, a hidden one is parked with the alignment bar.
  void frameResized();
  // The bill was locked: every layout tool goes away (grips, bars, undo)
  // and a drag under way ends; none acts again until it is unlocked.
  void lockedLayout();
  // The focus handling of a block in the locked state shows the
  // special-character strip at the frame's top right; the unlocked one hides it.
  void showSpecialCharStrip(bool visible);
  // Draws the special-character strip ahead of its first showing.
  void prepareSpecialCharStrip();
  // Makes the colour strip in parent, reporting its colour in readout.
  QLabel* createColourStrip(QWidget* parent, QLabel* readout);

  // --- The tools themselves (also driven by tests). ---
  void alignCommand(int index);   // click of alignButton(index)
  void nudgeCommand(int index);   // click of nudgeButton(index)
  void undoClicked();             // click of the undo button
  void pickSpecialChar(double x); // release over the strip at x
  void pickColour(const QPoint& p);  // press on the colour strip at p

  BlockUndo& undo() { return undo_; }
  AlignReferenceController& alignReference() { return alignRef_; }
  // How the reference for equal widths or heights is asked for: the modal
  // dialog unless a test drives the controller instead (null = the dialog;
  // the presenter must outlive the tools or be taken back).
  void setAlignReferencePresenter(AlignReferencePresenter* presenter) { alignPresenter_ = presenter; }
  QLabel* specialCharStrip() const { return specialCharStrip_; }
  QLabel* colourStrip() const { return colourStrip_; }
  QTimer* alignSlideTimer() const { return alignSlideTimer_; }
  QTimer* nudgeSlideTimer() const { return nudgeSlideTimer_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void gripPressed(Grip grip, QMouseEvent* e);
  void gripMoved(QMouseEvent* e);
  void gripReleased();
  void canvasPressed(QMouseEvent* e);
  void canvasMoved(QMouseEvent* e);
  void canvasReleased(QMouseEvent* e);
  void canvasDoubleClicked();
  void rectangleSelection();
  void drawBlock();
  void offerUndo();
  void applyRects(const BlockRects& rects);
  void parkAlignBar();
  // The nudge bar's left, 2 pixels left of where the alignment bar stands
  // at the frame's top right; the undo button's, 4 pixels left of the
  // nudge bar as it stands.
  void sizeUndoButton();
  int nudgeBarLeft() const;
  void placeUndoBesideNudgeBar();
  // The buttons of bar (the alignment or the nudge bar), made once, when
  // it is first shown.
  void makeBarButtons(QWidget* bar);
  void placeAlignLabels();
  void alignSlideTick();
  void nudgeSlideTick();
  QRect bandRect() const;

  DesignerCanvas& designer_;
  CanvasControls& w_;
  LayoutToolsHost& host_;
  AlignReferencePresenter* alignPresenter_ = nullptr;
  BlockUndo undo_;
  AlignReferenceController alignRef_;
  QVector<QLabel*> alignButtons_;
  QVector<QLabel*> nudgeButtons_;
  QLabel* specialCharStrip_ = nullptr;
  QFrame* specialCharHighlight_ = nullptr;
  QPointer<QLabel> colourStrip_;
  QPointer<QLabel> colourReadout_;
  QFrame* colourMarker_ = nullptr;
  QTimer* alignSlideTimer_ = nullptr;
  QTimer* nudgeSlideTimer_ = nullptr;
  int alignSlideStep_ = 0;
  int nudgeSlideStep_ = 0;

  // Grip drag in progress: the grip (none = no drag), block, its rectangle
  // at the press and the press point on the screen.
  std::optional<Grip> dragGrip_;
  int dragBlock_ = 0;
  QRectF dragStart_;
  QPointF dragPressGlobal_;
  GripPoints dragGripsStart_{};  // where the grips stood at the press

  // Canvas mouse.
  bool ctrlSelecting_ = false;
  bool drawing_ = false;
  QPoint down_;
  bool panning_ = false;
  QPointF panStartGlobal_;
  QPoint panStartPos_;
};

}  // namespace mh
