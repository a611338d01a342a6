#pragma once
// What the layout tools need of the designer: the open template, the state of
// its block views and the few things that happen after a tool changed a
// block. The designer implements it; tests give a small stand-in.
#include <QRectF>
#include <QString>
#include <QVector>

namespace mh {

class BillTemplate;

class DesignerCanvas {
 public:
  virtual ~DesignerCanvas() = default;

  // The open bill type's template; its blocks' millimetres are the truth.
  virtual BillTemplate& tpl() = 0;
  // The bill is locked (record entry) rather than open for design.
  virtual bool locked() const = 0;
  // The current block, 0 = none.
  virtual int currentBlock() const = 0;
  // Blocks that show the selection border, in number order.
  virtual QVector<int> selectedBlocks() const = 0;
  // The border and back colour of a rectangle selection on block n.
  virtual void setBandSelected(int n, bool selected) = 0;
  // Leaves the border on block n alone (0 = on none).
  virtual void selectOnly(int n) = 0;
  // Block n's rectangle changed in the template: its view, its photo box and,
  // when it is current, the attribute panel's readouts follow.
  virtual void blockMoved(int n) = 0;
  // Block n's attributes changed in the template: its view is drawn again.
  virtual void blockRedrawn(int n) = 0;
  // The block definitions changed since the last template save.
  virtual void markDirty() = 0;
  // Gives block n the focus (the focus handling runs).
  virtual void focusBlock(int n) = 0;
  // Paints the picture photo block n's box shows again, at the block's size.
  virtual void repaintStoredPhoto(int n) = 0;
  // Puts text into block n at its caret, in place of its selection.
  virtual void insertAtCaret(int n, const QString& text) = 0;
  // The paper in millimetres (origin 0, 0): blocks keep their top-left
  // corner on it.
  virtual QRectF paperMm() const = 0;
};

}  // namespace mh
