#pragma once
// The buttons of the layout tools' alignment and nudge bars and their
// commands: an alignment or a nudge of the selected blocks in millimetres
// (AlignTools, Nudge), with the reference block for equal widths or heights
// asked for through AlignReferenceController. The bars' place and slide-in
// are BarPlacement's.
#include <QObject>
#include <QVector>

#include "AlignReferenceController.h"
#include "AlignReferencePresenter.h"
#include "BlockRects.h"

class QLabel;
class QWidget;

namespace mh {

class CanvasControls;
class DesignerCanvas;
class LayoutToolsHost;
class LayoutUndo;

class AlignNudgeBars : public QObject {
  Q_OBJECT

 public:
  // All four must outlive the bars; undo takes the snapshot before a
  // command and is offered after it.
  AlignNudgeBars(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host, LayoutUndo& undo);

  void alignCommand(int index);  // click of alignButton(index)
  void nudgeCommand(int index);  // click of nudgeButton(index)

  // The selection the reference is chosen from; the canvas mouse fills it
  // from a rectangle selection.
  AlignReferenceController& alignReference() { return alignRef_; }
  // How the reference for equal widths or heights is asked for: the modal
  // dialog unless a test drives the controller instead (null = the dialog;
  // the presenter must outlive the bars or be taken back).
  void setAlignReferencePresenter(AlignReferencePresenter* presenter) { alignPresenter_ = presenter; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The buttons of bar (the alignment or the nudge bar), made once, when
  // it is first shown.
  void makeBarButtons(QWidget* bar);
  void placeAlignLabels();
  void applyRects(const BlockRects& rects);

  DesignerCanvas& designer_;
  CanvasControls& w_;
  LayoutToolsHost& host_;
  LayoutUndo& undo_;
  AlignReferencePresenter* alignPresenter_ = nullptr;
  AlignReferenceController alignRef_;
  QVector<QLabel*> alignButtons_;
  QVector<QLabel*> nudgeButtons_;
};

}  // namespace mh
