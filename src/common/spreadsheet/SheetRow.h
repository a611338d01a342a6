#pragma once
// One row of a worksheet as the import reads it: the cells holding a value,
// each with its column (a row keeps only the cells it holds, however far to
// the right they stand), and what kind of value each one held.
#include <QString>
#include <QVector>

namespace mh {

struct SheetCell {
  enum class Kind { Empty, Text, Number, Boolean, Date, Error };
  int column = 0;  // 1 = A
  Kind kind = Kind::Empty;
  QString text;       // the value as the import stores it; empty for a Number
  double number = 0;  // a Number cell's value

  // The text the preview shows and a text column stores.
  QString displayText() const;
};

struct SheetRow {
  int row = 0;         // 1-based sheet row
  int lastColumn = 0;  // the rightmost column holding a value, kept or not
  // The kept cells holding a value, by column, left to right.
  QVector<SheetCell> cells;

  // nullptr when the row keeps no value in that column.
  const SheetCell* cell(int column) const;
};

}  // namespace mh
