#include "SheetRow.h"

#include <algorithm>

#include "SpreadsheetValues.h"
#include "platform/Utf8.h"

namespace mh {

SheetCell& SheetRow::addCell(int column, SheetCell::Kind kind, QByteArrayView bytes, double number) {
  SheetCell& cell = cells.emplace_back();
  cell.column = column;
  cell.kind = kind;
  cell.number = number;
  cell.textFrom = texts.size();
  cell.textUnits = utf8::appendAsRead(texts, bytes);
  cell.textBytes = texts.size() - cell.textFrom;
  return cell;
}

SheetCell& SheetRow::addWellFormedCell(int column, SheetCell::Kind kind, QByteArrayView bytes) {
  SheetCell& cell = cells.emplace_back();
  cell.column = column;
  cell.kind = kind;
  cell.textFrom = texts.size();
  cell.textUnits = utf8::appendWellFormed(texts, bytes);
  cell.textBytes = texts.size() - cell.textFrom;
  return cell;
}

QString SheetRow::text(const SheetCell& cell) const { return utf8::text(utf8(cell)); }

QString SheetRow::displayText(const SheetCell& cell) const {
  return cell.kind == SheetCell::Kind::Number ? spreadsheet::numberText(cell.number) : text(cell);
}

const SheetCell* SheetRow::cell(int column) const {
  const auto at = std::lower_bound(cells.cbegin(), cells.cend(), column,
                                   [](const SheetCell& c, int wanted) { return c.column < wanted; });
  return at != cells.cend() && at->column == column ? &*at : nullptr;
}

}  // namespace mh
