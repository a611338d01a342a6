#pragma once
// The layout tools' one-level undo: the snapshot of every block's rectangle
// (BlockUndo) taken before a grip drag, an alignment or a nudge, and the
// undo button beside the nudge bar that offers it and puts the blocks back.
#include <QObject>

#include "BlockUndo.h"

namespace mh {

class BarPlacement;
class CanvasControls;
class DesignerCanvas;
class LayoutToolsHost;

class LayoutUndo : public QObject {
  Q_OBJECT

 public:
  // All four must outlive the undo; placement stands the button beside the
  // nudge bar.
  LayoutUndo(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host, BarPlacement& placement);

  // Takes the snapshot of the open template before a tool changes it.
  void take();
  // After a change: the undo button shows its ready picture beside the
  // nudge bar, while a snapshot fits the open bill type.
  void offer();
  // Click of the undo button.
  void undoClicked();
  // A bill type was opened: the snapshot and its offer are forgotten and the
  // button goes.
  void forget();

  const BlockUndo& blockUndo() const { return undo_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DesignerCanvas& designer_;
  CanvasControls& w_;
  LayoutToolsHost& host_;
  BarPlacement& placement_;
  BlockUndo undo_;
};

}  // namespace mh
