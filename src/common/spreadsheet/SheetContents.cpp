/*
 * Keeps a worksheet's cells as rows that grow on demand: put() writes 1-based positions and widens
 * the used range, and cell() reads them back.
 */
#include "SheetContents.h"

namespace mh {

const SheetCell& SheetContents::cell(int row, int column) const {
  // A single static empty cell lets reads outside the grid return a reference without growing any
  // row.
  static const SheetCell empty;
  if (row < 1 || row > rows.size()) return empty;
  const QVector<SheetCell>& r = rows[row - 1];
  if (column < 1 || column > r.size()) return empty;
  return r[column - 1];
}

void SheetContents::put(int row, int column, SheetCell cell) {
  if (row < 1 || column < 1 || cell.kind == SheetCell::Kind::Empty) return;
  if (rows.size() < row) rows.resize(row);
  QVector<SheetCell>& r = rows[row - 1];
  if (r.size() < column) {
    // Rows are mostly as wide as the ones before them.
    if (r.capacity() < column) r.reserve(std::max(column, lastColumn));
    r.resize(column);
  }
  // Putting (3, 5) into empty contents makes three rows, the third five cells wide, with lastRow 3
  // and lastColumn 5.
  r[column - 1] = std::move(cell);
  lastRow = std::max(lastRow, row);
  lastColumn = std::max(lastColumn, column);
}

}  // namespace mh
