#pragma once
// The cells of an .xls worksheet, read from its records in the workbook
// stream: numbers (NUMBER, RK, MULRK), texts (LABEL, RSTRING, and LABELSST
// from the shared strings), booleans and error values (BOOLERR), and the
// results of formulas (FORMULA, a text in the STRING record that follows).
// Booleans read as a spreadsheet shows them, "TRUE" and "FALSE"; error
// values as "#N/A" and the like; a number by its cell's number format, a
// date as a date.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "SheetRow.h"
#include "XlsWorkbookStream.h"

namespace mh {

class XlsCellRecords {
 public:
  // The cells of the workbook's sheet at index, in sheet order (rows, then
  // columns). nullopt when its records are damaged: a record too short for
  // its fields, a text longer than its record, a shared string that is not
  // in the table, a used range past the format's rows or columns; and with
  // *tooManyCells set when it gives more cells than a sheet may hold.
  static std::optional<XlsCellRecords> read(const XlsWorkbookStream& book, int index, bool* tooManyCells);

  // A cell's value: its kind, and a Number's value or the others' text.
  struct Value {
    SheetCell::Kind kind;
    double number = 0;
    QByteArray utf8;
  };
  struct Entry {
    quint32 key;  // (row << 16) | column, 0-based
    Value value;
  };
  // Every cell holding a value, in sheet order; one entry a cell.
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace mh
