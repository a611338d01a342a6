#pragma once
// The views of the open bill type on the design canvas: one BlockView
// per text block (blockViews(1..n)) and one photo box per number the
// template gives its photo boxes (photoBox(k)). Every view is placed from
// the template's millimetres by placeBlock; nothing here reads a view's
// geometry back into the template.
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

#include "DesignerView.h"
#include "common/Units.h"

namespace mh {

class BlockView;
class DesignerViewHost;
struct OpenBill;
struct TemplateBlock;

// Where a block lies on a surface of resolution res, in pixels (unrounded)
// and as the whole pixels a widget takes (halves to even).
QRectF BlockPixelRect(const TemplateBlock& block, const Resolution& res);
QRect BlockWholePixelRect(const TemplateBlock& block, const Resolution& res);

class BlockCanvas {
 public:
  // Every view tells host when it receives the focus.
  BlockCanvas(OpenBill& bill, DesignerView& view, DesignerViewHost& host);

  // Replaces every block view and photo box by views of blocks 1..n of the
  // template.
  void rebuild();
  // Adds the view of the template's last block (a block just added).
  BlockView* addLastView();

  int count() const;
  // The view of block n (1..n), nullptr for another number.
  BlockView* blockView(int n) const;
  // THE placement: moves and sizes block n's view (and its photo box) from
  // the template's millimetres at the screen resolution.
  void placeBlock(int n);
  // Repaints every block view (after a change of text or attributes).
  void redraw();

  // Blocks that show the selection border, in number order.
  QVector<int> selectedBlocks() const;
  // Leaves the selection border on block n alone (0 = on none).
  void selectOnly(int n);

  // Photo box k (1..m) as the template numbers it, nullptr for a removed
  // box or another number.
  PictureBox* photoBox(int k) const;
  int photoBoxCount() const { return int(photoBoxes_.size()); }
  // One box per number the template gives: shown under its photo block, or
  // hidden when its block left the photo mode; none for a removed number
  // (its widget goes); new ones start with "双击加载图片！".
  void syncPhotoBoxes();
  // Paints a picture into box k, width-fitted; a null image shows notice
  // in a dashed frame instead. The box keeps both and draws them whenever it
  // is placed again.
  void showPhoto(int k, const QImage& picture, const QString& notice);

  // Sizes the canvas to the bill's paper (BillTemplate::paperSizeMm) at the
  // screen's resolution and moves it to its home position.
  void sizeToPaper();
  // Draws the background picture fitted into the canvas. Returns false when
  // stored bytes are no picture (the canvas is then left empty).
  bool drawBackground();

 private:
  void placePhotoBox(int k);

  OpenBill& bill_;
  DesignerView& view_;
  DesignerViewHost& host_;
  struct PhotoBox {
    PictureBox* box = nullptr;
    QString id;       // the photo id the box was made for
    QImage picture;   // shown width-fitted; null = notice instead
    QString notice;
  };
  QVector<PhotoBox> photoBoxes_;  // index k - 1; box null for a removed number
};

}  // namespace mh
