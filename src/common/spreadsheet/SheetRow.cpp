// One row of a worksheet as the import reads it: the cells holding a value, each with its column (a row keeps only the
// cells it holds, however far to the right they stand), and what kind of value each one held.
#include "SheetRow.h"

#include <algorithm>
#include <cmath>

#include "SpreadsheetValues.h"
#include "platform/Utf8.h"

namespace mh {

SheetCell& SheetRow::addCell(int column, SheetCell::Kind kind, QByteArrayView bytes, double number) {
  return placeCell(column, kind, bytes, number, false);
}

SheetCell& SheetRow::addWellFormedCell(int column, SheetCell::Kind kind, QByteArrayView bytes) {
  return placeCell(column, kind, bytes, 0, true);
}

SheetCell& SheetRow::placeCell(int column, SheetCell::Kind kind, QByteArrayView bytes, double number, bool wellFormed) {
  SheetCell& cell = cells.emplace_back();
  cell.column = column;
  cell.kind = kind;
  cell.number = number;
  cell.textFrom = texts.size();
  cell.textUnits = wellFormed ? utf8::appendWellFormed(texts, bytes) : utf8::appendAsRead(texts, bytes);
  cell.textBytes = texts.size() - cell.textFrom;
  return cell;
}

QString SheetRow::text(const SheetCell& cell) const { return utf8::text(utf8(cell)); }

QString SheetRow::displayText(const SheetCell& cell) const {
  if (cell.kind != SheetCell::Kind::Number) return text(cell);
  if (std::isfinite(cell.number)) return spreadsheet::numberText(cell.number);
  // No number: the cell's own text, or (a workbook that keeps numbers as
  // bytes) how the value is spelt.
  if (cell.textBytes > 0) return text(cell);
  return std::isnan(cell.number) ? QStringLiteral("nan") : cell.number > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
}

const SheetCell* SheetRow::cell(int column) const {
  const auto at = std::lower_bound(cells.cbegin(), cells.cend(), column,
                                   [](const SheetCell& c, int wanted) { return c.column < wanted; });
  return at != cells.cend() && at->column == column ? &*at : nullptr;
}

}  // namespace mh
