// The views of the open bill type on the design canvas: one BlockView per text block (blockViews(1..n)) and one photo
// box per number the template gives its photo boxes (photoBox(k)).
#include "BlockCanvas.h"

#include <QPainter>

#include "BlockView.h"
#include "common/PictureHelpers.h"
#include "billmodel/OpenBill.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

// Where the canvas lies in its frame after a bill type is opened; the zeros
// of the rulers lie there.
constexpr int kHomeX = 16;
constexpr int kHomeY = 12;

}  // namespace

QRectF BlockPixelRect(const TemplateBlock& block, const Resolution& res) {
  return QRectF(block.left.pixelsX(res), block.top.pixelsY(res), block.width.pixelsX(res),
                block.height.pixelsY(res));
}

QRect BlockWholePixelRect(const TemplateBlock& block, const Resolution& res) {
  return QRect(block.left.wholePixelsX(res), block.top.wholePixelsY(res), block.width.wholePixelsX(res),
               block.height.wholePixelsY(res));
}

BlockCanvas::BlockCanvas(OpenBill& bill, DesignerView& view, DesignerViewHost& host)
    : bill_(bill), view_(view), host_(host) {}

int BlockCanvas::count() const { return view_.blocks ? int(view_.blocks->size()) - 1 : 0; }

BlockView* BlockCanvas::blockView(int n) const {
  if (n < 1 || n > count()) return nullptr;
  return qobject_cast<BlockView*>(view_.blocks->at(n));
}

void BlockCanvas::rebuild() {
  QVector<QWidget*>& blocks = *view_.blocks;
  // Every old view goes before the first new one is made.
  for (int n = int(blocks.size()) - 1; n >= 1; --n) {
    blocks[n]->hide();
    blocks[n]->deleteLater();
  }
  blocks.resize(1);
  for (const PhotoBox& entry : photoBoxes_) {
    if (!entry.box) continue;  // a removed number
    entry.box->hide();
    // Boxes are found by name: until the event loop deletes this one, the
    // new box of the same number must be the only one under it.
    entry.box->setObjectName(QString());
    entry.box->deleteLater();
  }
  photoBoxes_.clear();
  for (int n = 1; n <= bill_.tpl.count(); ++n) {
    blocks.append(nullptr);
    auto* v = new BlockView(bill_.tpl, n, view_.canvas);
    v->setHost(&host_);
    blocks[n] = v;
    placeBlock(n);
    v->show();
  }
  syncPhotoBoxes();
}

BlockView* BlockCanvas::addLastView() {
  const int n = bill_.tpl.count();
  QVector<QWidget*>& blocks = *view_.blocks;
  if (n != int(blocks.size())) return nullptr;  // only the block just added
  auto* v = new BlockView(bill_.tpl, n, view_.canvas);
  v->setHost(&host_);
  blocks.append(v);
  placeBlock(n);
  v->show();
  v->raise();
  return v;
}

void BlockCanvas::placeBlock(int n) {
  BlockView* v = blockView(n);
  if (!v || !bill_.tpl.hasBlock(n)) return;
  v->setGeometry(BlockWholePixelRect(bill_.tpl.block(n), Resolution::screen()));
  v->refresh();
  const int k = bill_.tpl.photoIndexOf(n);
  if (k >= 1 && k <= photoBoxes_.size()) placePhotoBox(k);
}

void BlockCanvas::redraw() {
  for (int n = 1; n <= count(); ++n) {
    if (BlockView* v = blockView(n)) v->refresh();
  }
}

QVector<int> BlockCanvas::selectedBlocks() const {
  QVector<int> chosen;
  for (int n = 1; n <= count(); ++n) {
    if (BlockView* v = blockView(n); v && v->isSelected()) chosen.append(n);
  }
  return chosen;
}

void BlockCanvas::selectOnly(int n) {
  for (int i = 1; i <= count(); ++i) {
    if (BlockView* v = blockView(i)) v->setSelected(i == n);
  }
}

PictureBox* BlockCanvas::photoBox(int k) const {
  return k >= 1 && k <= photoBoxes_.size() ? photoBoxes_[k - 1].box : nullptr;
}

void BlockCanvas::syncPhotoBoxes() {
  QVector<PhotoBox> boxes;
  // Boxes are kept by photo id, so a box that already shows its picture
  // keeps it, and a box whose block left the photo mode stays, hidden, under
  // its number. A removed box's number holds no widget.
  for (int k = 1; k <= bill_.tpl.photoBoxCount(); ++k) {
    const int n = bill_.tpl.blockOfPhotoIndex(k);
    PhotoBox entry;
    if (bill_.tpl.photoBoxRemoved(k)) {
      boxes.append(entry);
      continue;
    }
    if (k <= photoBoxes_.size() && photoBoxes_[k - 1].box &&
        (n == 0 || photoBoxes_[k - 1].id == bill_.tpl.block(n).photoId())) {
      entry = photoBoxes_[k - 1];
      photoBoxes_[k - 1].box = nullptr;
    }
    if (!entry.box) {
      entry.box = new PictureBox(view_.canvas);
      entry.box->setBackColor(Qt::white);
      entry.id = n == 0 ? QString() : bill_.tpl.block(n).photoId();
      entry.box->setToolTip(entry.id);
      entry.notice = QStringLiteral("双击加载图片！");
    }
    boxes.append(entry);
  }
  for (const PhotoBox& gone : photoBoxes_) {
    if (!gone.box) continue;
    gone.box->hide();
    // Boxes are found by name until the event loop deletes this one: the
    // name goes now, as a box kept may take it below.
    gone.box->setObjectName(QString());
    gone.box->deleteLater();
  }
  photoBoxes_ = boxes;
  for (int k = 1; k <= photoBoxes_.size(); ++k) {
    PictureBox* box = photoBoxes_[k - 1].box;
    if (!box) continue;  // removed
    box->setObjectName(QStringLiteral("photoBox(%1)").arg(k));
    if (bill_.tpl.blockOfPhotoIndex(k) == 0) {
      box->hide();
      continue;
    }
    placePhotoBox(k);
    box->show();
    box->raise();
  }
}

void BlockCanvas::placePhotoBox(int k) {
  if (k < 1 || k > photoBoxes_.size()) return;
  const PhotoBox& entry = photoBoxes_[k - 1];
  const int n = bill_.tpl.blockOfPhotoIndex(k);
  if (n == 0 || !entry.box) return;
  const QRect r = BlockWholePixelRect(bill_.tpl.block(n), Resolution::screen());
  // Directly under the block, as wide as it: square until a picture gives
  // the height by its own proportions.
  const QImage& picture = entry.picture;
  const int width = qMax(1, r.width());
  // A picture record entry put into the box (the record's own photo) is
  // kept, fitted to the new width: the notice belongs to an empty box only.
  const QImage shown = entry.box->picture();
  if (picture.isNull() && !shown.isNull() && shown.width() > 0) {
    const int height = qMax(1, int(qint64(width) * shown.height() / shown.width()));
    entry.box->move(r.left(), r.top() + r.height());
    entry.box->setInnerSize(QSize(width, height));
    if (shown.size() != QSize(width, height))
      entry.box->setPicture(shown.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return;
  }
  const int height = picture.isNull() ? width : qMax(1, int(qint64(width) * picture.height() / picture.width()));
  entry.box->move(r.left(), r.top() + r.height());
  entry.box->setInnerSize(QSize(width, height));
  if (picture.isNull()) {
    // An empty box shows where the picture goes on the white paper, at
    // every placing: a nudge, an alignment or the undo keeps its frame.
    entry.box->showEmptyFrame(entry.notice);
  } else {
    entry.box->clear();
    auto p = entry.box->painter();
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawImage(QRect(0, 0, width, height), picture);
  }
}

void BlockCanvas::showPhoto(int k, const QImage& picture, const QString& notice) {
  if (k < 1 || k > photoBoxes_.size()) return;
  photoBoxes_[k - 1].picture = picture;
  photoBoxes_[k - 1].notice = notice;
  placePhotoBox(k);
}

void BlockCanvas::sizeToPaper() {
  const BillTemplate& t = bill_.tpl;
  if (!t.hasRow) return;
  // The screen only shows the paper: its millimetres come from the bill.
  const QSizeF mm = t.paperSizeMm();
  const Resolution res = Resolution::screen();
  view_.canvas->move(kHomeX, kHomeY);
  view_.canvas->setInnerSize(
      QSize(Distance::fromMm(mm.width()).wholePixelsX(res), Distance::fromMm(mm.height()).wholePixelsY(res)));
}

bool BlockCanvas::drawBackground() {
  PictureBox& canvas = *view_.canvas;
  canvas.setPicture(QImage());
  canvas.clear();
  const BillTemplate& t = bill_.tpl;
  if (!t.hasRow) return true;
  if (t.backgroundBytes.isEmpty()) {
    // A bill type without a picture says so on its canvas, centred across
    // and a little above the middle.
    const QString notice = QString::fromUtf8(kNoPictureNotice);
    const QSizeF size = canvas.textSize(notice);
    canvas.setCurrentPos(QPointF((canvas.innerSize().width() - size.width()) / 2,
                                 (canvas.innerSize().height() - size.height()) * 0.45));
    canvas.printText(notice);
    return true;
  }
  const QImage picture = t.backgroundImage();
  if (picture.isNull()) return false;
  auto p = canvas.painter();
  p->setRenderHint(QPainter::SmoothPixmapTransform);
  p->drawImage(fitRectForImage(picture.size(), canvas.innerSize(), true), picture);
  return true;
}

}  // namespace mh
