// The rows of a worksheet read back from the record its first full reading left (RecordedSheet): the same rows,
// numbers, widths and kept cells the sheet's XML gives, without parsing it again.
#include "RecordedSheetRows.h"

#include "XlsxSheetParser.h"

namespace mh {

RecordedSheetRows::RecordedSheetRows(std::shared_ptr<const RecordedSheet> record, XlsxSheetRows::Context context)
    : record_(std::move(record)), cursor_(*record_), context_(context) {}

SheetRowReader::Next RecordedSheetRows::next(SheetRow& row) {
  // Reading back is quick: the caller's side is asked every so many rows.
  if (++rowsSinceAsked_ >= 1024) {
    rowsSinceAsked_ = 0;
    if (!keepGoing()) return Next::Stopped;
  }
  const int number = cursor_.nextRow();
  // A record whose file cannot be read back must not pass for a short sheet.
  if (cursor_.failed()) return Next::Failed;
  if (number == 0) return Next::End;
  row.start(number);
  const bool keepRow = keepsRow(number);
  RecordedSheet::Cell cell;
  while (cursor_.nextCell(cell)) {
    row.lastColumn = cell.column;
    if (keepRow && keeps(number, cell.column)) XlsxSheetParser::keepCell(context_, cell, row);
  }
  return cursor_.failed() ? Next::Failed : Next::Row;
}

}  // namespace mh
