#pragma once
// What a drag of one of the six grips does to the current block, in
// millimetres. The drag is measured from the press point as a whole, so the
// result depends only on where the pointer is now, never on how many mouse
// moves the window system delivered on the way.
//
// The move grip moves the block; the others move the edges they are named
// after (GripRole.h). An edge dragged past the opposite one leaves the block
// at width or height 0, never less: the opposite edge stays, except that the
// top grip pushes the zero-height block down ahead of it.
#include <QPointF>
#include <QRectF>

#include "GripRole.h"

namespace mh {

struct Resolution;

// The block's rectangle for `grip` dragged by offsetMm from where it was
// pressed while the block had the rectangle start. area is the paper: the
// block's top-left corner stays on it (KeepCornerOnPaper), so the block and
// its grips can be reached again. A value that names no grip changes nothing.
QRectF DragGripRect(Grip grip, const QRectF& start, const QPointF& offsetMm, const QRectF& area);

// A pointer offset in canvas pixels as millimetres across and down.
QPointF PixelOffsetToMm(const QPointF& offsetPixels, const Resolution& res);

}  // namespace mh
