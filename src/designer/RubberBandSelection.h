#pragma once
// The rubber-band selection of the canvas: which blocks a rectangle catches.
// A block is caught when one of its corners lies inside the rectangle, so a
// rectangle drawn wholly inside a large block does not catch it.
#include <QRect>
#include <QString>
#include <QVector>

#include "BlockRects.h"

namespace mh {

struct Resolution;

// True exactly when x1 <= x <= x2 and y1 < y <= y2: the left, right and
// bottom edges count as inside, the top edge does not.
bool between2P(int x, int y, int x1, int y1, int x2, int y2);

// The numbers of the blocks (rects in millimetres) whose corners, in whole
// canvas pixels, fall inside band (canvas pixels), in block-number order.
QVector<int> BlocksCaughtByBand(const BlockRects& rects, const QRect& band, const Resolution& res);

// The rectangle spanned by the press point and the pointer.
QRect BandBetween(const QPoint& press, const QPoint& pointer);

}  // namespace mh
