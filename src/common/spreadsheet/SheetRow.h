#pragma once
// One row of a worksheet as the import reads it: the cells holding a value,
// each with its column (a row keeps only the cells it holds, however far to
// the right they stand), and what kind of value each one held.
//
// The kept cells' texts stand one after another in the row's own UTF-8
// buffer, reused from row to row: reading a sheet of millions of cells
// makes no string per cell, and the import hands the bytes on as they are.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>

namespace mh {

struct SheetCell {
  // DatePastLastDay: a date-formatted cell past 9999-12-31, which no block
  // keeps; its text is the date or the number the sheet holds.
  enum class Kind { Empty, Text, Number, Boolean, Date, Error, DatePastLastDay };
  int column = 0;  // 1 = A
  Kind kind = Kind::Empty;
  double number = 0;  // a Number cell's value
  // Where the value's text stands in its row's texts: as the import stores
  // it, or for a Number the sheet's own spelling where a refusal may need
  // to quote it (else empty).
  qsizetype textFrom = 0;
  qsizetype textBytes = 0;
  qsizetype textUnits = 0;  // the text's length in UTF-16 units
};

struct SheetRow {
  int row = 0;         // 1-based sheet row
  int lastColumn = 0;  // the rightmost column holding a value, kept or not
  // The kept cells holding a value, by column, left to right.
  QVector<SheetCell> cells;
  // Their texts, well-formed UTF-8: the bytes of each cell's text as
  // QString::fromUtf8 read the file's (a broken sequence already U+FFFD).
  QByteArray texts;

  // Row number with no cells yet; the buffers stay for the next cells.
  void start(int number) {
    row = number;
    lastColumn = 0;
    cells.clear();
    texts.resize(0);  // clear() would let the buffer go
  }
  // A kept cell, its text (UTF-8 as the file holds it) copied into the row.
  SheetCell& addCell(int column, SheetCell::Kind kind, QByteArrayView bytes = {}, double number = 0);
  // The same for a text known to be well-formed UTF-8 (an XML parser's).
  SheetCell& addWellFormedCell(int column, SheetCell::Kind kind, QByteArrayView bytes);

  // nullptr when the row keeps no value in that column.
  const SheetCell* cell(int column) const;
  QByteArrayView utf8(const SheetCell& cell) const { return {texts.constData() + cell.textFrom, cell.textBytes}; }
  QString text(const SheetCell& cell) const;
  // The text the preview shows (a text column stores the same, but for a
  // Number, which it writes as the program writes numbers; a Number that is
  // not finite shows the cell's own text).
  QString displayText(const SheetCell& cell) const;

 private:
  SheetCell& placeCell(int column, SheetCell::Kind kind, QByteArrayView bytes, double number, bool wellFormed);
};

}  // namespace mh
