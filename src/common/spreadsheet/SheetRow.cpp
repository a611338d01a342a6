#include "SheetRow.h"

#include <algorithm>

#include "SpreadsheetValues.h"

namespace mh {

QString SheetCell::displayText() const { return kind == Kind::Number ? spreadsheet::numberText(number) : text; }

const SheetCell* SheetRow::cell(int column) const {
  const auto at = std::lower_bound(cells.cbegin(), cells.cend(), column,
                                   [](const SheetCell& c, int wanted) { return c.column < wanted; });
  return at != cells.cend() && at->column == column ? &*at : nullptr;
}

}  // namespace mh
