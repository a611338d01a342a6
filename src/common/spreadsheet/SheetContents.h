#pragma once
// The cells of one worksheet as the import reads them: texts by sheet row and
// column, counted from cell A1, with what kind of value each one held.
#include <QString>
#include <QVector>

namespace mh {

struct SheetCell {
  enum class Kind { Empty, Text, Number, Boolean, Date, Error };
  Kind kind = Kind::Empty;
  QString text;       // the value as the import stores it ("" when empty)
  double number = 0;  // a Number cell's value
};

struct SheetContents {
  // The used range counted from A1: the last row and the last column that
  // hold a value (0 for a sheet without any).
  int lastRow = 0;
  int lastColumn = 0;
  // rows[r - 1] is sheet row r (1..lastRow); a row may hold fewer cells than
  // lastColumn (the rest are empty).
  QVector<QVector<SheetCell>> rows;

  const SheetCell& cell(int row, int column) const;
  // Puts a cell at row/column (1-based), growing the rows as needed; empty
  // cells are not kept and do not count for the used range.
  void put(int row, int column, SheetCell cell);
};

}  // namespace mh
