#pragma once
// What a drag of one of the six grips does to the current block, in
// millimetres. The drag is measured from the press point as a whole, so the
// result depends only on where the pointer is now, never on how many mouse
// moves the window system delivered on the way.
//
// Grip 0 moves the block; grip 1 moves its top edge, 2 its top and right
// edges, 3 its left and bottom edges, 4 its bottom edge and 5 its right and
// bottom edges. An edge dragged past the opposite one leaves the block at
// width or height 0, never less: the opposite edge stays, except that grip 1
// pushes the zero-height block down ahead of it.
#include <QPointF>
#include <QRectF>

namespace mh {

struct Resolution;

// The block's rectangle for grip `grip` dragged by offsetMm from where it was
// pressed while the block had the rectangle start. area is the paper: the
// block's top-left corner stays on it (KeepCornerOnPaper), so the block and
// its grips can be reached again. A grip number outside 0..5 changes nothing.
QRectF DragGripRect(int grip, const QRectF& start, const QPointF& offsetMm, const QRectF& area);

// A pointer offset in canvas pixels as millimetres across and down.
QPointF PixelOffsetToMm(const QPointF& offsetPixels, const Resolution& res);

}  // namespace mh
