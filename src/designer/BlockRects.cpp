// The rectangles of a bill type's blocks in millimetres, as the layout tools read and write them: element i - 1 is
// block i.
#include "BlockRects.h"

#include <algorithm>

#include "billmodel/BillTemplate.h"

namespace mh {

BlockRects RectsOfBlocks(const BillTemplate& tpl) {
  BlockRects rects;
  rects.reserve(tpl.count());
  for (const TemplateBlock& b : tpl.blocks()) rects.append(b.rectMm());
  return rects;
}

void ApplyRectsToBlocks(BillTemplate& tpl, const BlockRects& rects) {
  // rects holds block 1 at index 0.
  for (BlockNumber n(1); tpl.hasBlock(n) && n.index() < rects.size(); ++n) tpl.block(n).setRectMm(rects[n.index()]);
}

QRectF KeepCornerOnPaper(const QRectF& r, const QRectF& area) {
  double left = std::max(r.left(), area.left());
  double top = std::max(r.top(), area.top());
  if (area.width() > 0) left = std::min(left, area.right());
  if (area.height() > 0) top = std::min(top, area.bottom());
  return QRectF(left, top, r.width(), r.height());
}

}  // namespace mh
