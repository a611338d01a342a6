// The rows of one worksheet of an .xls workbook, handed out from the cells its records hold.
#include "XlsSheetRows.h"

namespace mh {

SheetRowReader::Next XlsSheetRows::next(SheetRow& row) {
  const std::vector<XlsCellRecords::Entry>& cells = cells_.entries();
  if (next_ >= cells.size()) return Next::End;
  if (++rows_ % 1024 == 0 && !keepGoing()) return Next::Stopped;
  row.start(int(cells[next_].key >> 16) + 1);
  const bool keepRow = keepsRow(row.row);
  const quint32 rowKey = cells[next_].key >> 16;
  for (; next_ < cells.size() && cells[next_].key >> 16 == rowKey; ++next_) {
    const int column = int(cells[next_].key & 0xFFFF) + 1;
    const XlsCellRecords::Value& value = cells[next_].value;
    row.lastColumn = column;
    if (keepRow && keeps(row.row, column)) row.addCell(column, value.kind, value.utf8, value.number);
  }
  return Next::Row;
}

}  // namespace mh
