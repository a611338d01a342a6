#pragma once
// The special-character strip: 22 symbols in 22 cells of equal width, offered
// for the focused block while records are typed.
#include <QRectF>
#include <QString>

class QPixmap;

namespace mh {

inline constexpr int kSpecialCharCount = 22;
// The strip picture's size in pixels.
inline constexpr int kSpecialStripWidth = 220;
inline constexpr int kSpecialStripHeight = 12;

// The character of cell 1..22, "" for another cell.
QString SpecialCharacter(int cell);

// The cell (1..22) under x in a strip stripWidth pixels wide, 0 for none. A
// boundary between two cells belongs to the lower-numbered one; x outside
// 0..stripWidth is no cell.
int SpecialCharCellAt(double x, double stripWidth);

// The frame around cell (1..22) in a strip of the given size.
QRectF SpecialCharCellFrame(int cell, double stripWidth, double stripHeight);

// The strip's picture: the 22 characters in their cells, left to right.
QPixmap SpecialCharStripPicture();

}  // namespace mh
