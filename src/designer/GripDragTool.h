#pragma once
// The layout tools' grip drag: a press on one of the current block's grips,
// the moves that resize or move the block in millimetres (GripDrag) with the
// grips following the pointer, and the release that offers the undo.
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <optional>

#include "GripRole.h"

class QMouseEvent;

namespace mh {

class CanvasControls;
class DesignerCanvas;
class LayoutToolsHost;
class LayoutUndo;

class GripDragTool : public QObject {
  Q_OBJECT

 public:
  // All four must outlive the tool; undo takes the snapshot at the press
  // and is offered at the release.
  GripDragTool(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host, LayoutUndo& undo);

  // The bill was locked: a drag under way ends where it is.
  void cancelDrag();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void gripPressed(Grip grip, QMouseEvent* e);
  void gripMoved(QMouseEvent* e);
  void gripReleased();

  DesignerCanvas& designer_;
  CanvasControls& w_;
  LayoutToolsHost& host_;
  LayoutUndo& undo_;

  // Grip drag in progress: the grip (none = no drag), block, its rectangle
  // at the press and the press point on the screen.
  std::optional<Grip> dragGrip_;
  int dragBlock_ = 0;
  QRectF dragStart_;
  QPointF dragPressGlobal_;
  GripPoints dragGripsStart_{};  // where the grips stood at the press
};

}  // namespace mh
