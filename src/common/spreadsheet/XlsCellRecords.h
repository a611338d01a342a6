#pragma once
// The cells of an .xls worksheet that libfreexl hands out as empty although
// they hold a value: booleans and error values (BOOLERR records) and the
// results of formulas (FORMULA records, their text in the STRING record that
// follows), read from the workbook stream's own records. Booleans read as a
// spreadsheet shows them, "TRUE" and "FALSE"; error values as "#N/A" and
// the like; a formula's number by its cell's number format, a date as a
// date.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "SheetRow.h"

namespace mh {

class XlsCellRecords {
 public:
  // The cells of the sheet at index (among the workbook's sheets) called
  // name, in sheet order. nullopt when the workbook stream cannot be read
  // (no compound document, a broken chain, a sheet not found): the caller
  // then cannot tell which cells are empty.
  static std::optional<XlsCellRecords> read(const QString& path, int index, const QString& name);

  // A cell's value: its kind, and a Number's value or the others' text.
  struct Value {
    SheetCell::Kind kind;
    double number = 0;
    QByteArray utf8;
  };
  // The cell at a 1-based row and column, asked in sheet order (rows, then
  // columns, ascending); nullptr when no record gives it a value.
  const Value* at(int row, int column);

 private:
  struct Entry {
    quint32 key;  // (row << 16) | column, 0-based
    Value value;
  };
  std::vector<Entry> entries_;
  size_t cursor_ = 0;
};

}  // namespace mh
