#pragma once
// The layout tools' view of the designer: the open bill's template and the
// block views that DesignerController keeps on the canvas.
#include "DesignerCanvas.h"

namespace mh {

class DesignerController;
struct OpenBill;

class ControllerCanvas : public DesignerCanvas {
 public:
  ControllerCanvas(OpenBill& bill, DesignerController& designer);

  BillTemplate& tpl() override;
  bool locked() const override;
  int currentBlock() const override;
  QVector<int> selectedBlocks() const override;
  void setBandSelected(int n, bool selected) override;
  void selectOnly(int n) override;
  void blockMoved(int n) override;
  void blockRedrawn(int n) override;
  void markDirty() override;
  void focusBlock(int n) override;
  void repaintStoredPhoto(int n) override;
  void insertAtCaret(int n, const QString& text) override;
  QRectF paperMm() const override;

 private:
  OpenBill& bill_;
  DesignerController& designer_;
};

}  // namespace mh
