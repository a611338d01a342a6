#pragma once
// The rectangles of a bill type's blocks in millimetres, as the layout tools
// read and write them: element i - 1 is block i. The tools work on these
// numbers only; the canvas places its block views from the model afterwards.
#include <QRectF>
#include <QVector>

namespace mh {

class BillTemplate;

using BlockRects = QVector<QRectF>;

// Blocks 1..n of the template.
BlockRects RectsOfBlocks(const BillTemplate& tpl);
// Writes rects back into blocks 1..min(n, rects.size()).
void ApplyRectsToBlocks(BillTemplate& tpl, const BlockRects& rects);

// Moves r (size kept) so that its top-left corner lies within area: a block
// whose corner stays on the paper can always be clicked or have a grip picked
// up again. An empty width or height of area leaves that axis open upwards;
// the paper's left and top edges always hold.
QRectF KeepCornerOnPaper(const QRectF& r, const QRectF& area);

}  // namespace mh
