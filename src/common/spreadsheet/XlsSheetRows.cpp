#include "XlsSheetRows.h"

#include "LibFreeXl.h"
#include "SpreadsheetValues.h"

namespace mh {

SheetRowReader::Next XlsSheetRows::next(SheetRow& row) {
  if (!error_.isEmpty()) return Next::Failed;
  const LibFreeXl& xls = LibFreeXl::get();
  const auto damaged = [&](const QString& where) {
    error_ = QStringLiteral("工作表【") + sheetName_ + QStringLiteral("】") + where + QStringLiteral("无法读取，文件可能已损坏");
    return Next::Failed;
  };
  // The workbook has one selected sheet: selected again for each row, as
  // another reader may have chosen another.
  if (xls.selectWorksheet(handle_, index_) != FREEXL_OK) return damaged(QString());
  if (!started_) {
    if (xls.worksheetDimensions(handle_, &rows_, &columns_) != FREEXL_OK) return damaged(QString());
    started_ = true;
  }
  for (; nextRow_ < rows_; ++nextRow_) {
    if (nextRow_ % 1024 == 0 && !keepGoing()) return Next::Stopped;
    const unsigned int r = nextRow_;
    row.start(int(r) + 1);
    const bool keepRow = keepsRow(row.row);
    for (unsigned short c = 0; c < columns_; ++c) {
      FreeXL_CellValue value;
      if (xls.cellValue(handle_, r, c, &value) != FREEXL_OK)
        return damaged(QStringLiteral("第") + QString::number(r + 1) + QStringLiteral("行") +
                       spreadsheet::columnLetters(c + 1) + QStringLiteral("列的值"));
      const int column = c + 1;
      const bool keep = keepRow && keeps(row.row, column);
      // libfreexl gives a formula's result as an empty cell and a boolean
      // or error value as the number 1 or 0: those cells come from their
      // own records.
      if (const XlsCellRecords::Value* recorded = records_.at(int(r) + 1, column)) {
        row.lastColumn = column;
        if (keep) row.addCell(column, recorded->kind, recorded->utf8, recorded->number);
        continue;
      }
      switch (value.type) {
        case FREEXL_CELL_INT:
          if (keep) row.addCell(column, SheetCell::Kind::Number, {}, value.value.int_value);
          break;
        case FREEXL_CELL_DOUBLE:
          if (keep) row.addCell(column, SheetCell::Kind::Number, {}, value.value.double_value);
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
          if (keep) row.addCell(column, SheetCell::Kind::Text, QByteArrayView(value.value.text_value));
          break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: {
          if (!keep) break;
          QByteArrayView text(value.value.text_value);
          // A time of midnight adds nothing to a date.
          if (value.type == FREEXL_CELL_DATETIME && text.endsWith(" 00:00:00")) text.chop(9);
          row.addCell(column,
                      spreadsheet::hasYearPastLastDay(text) ? SheetCell::Kind::DatePastLastDay : SheetCell::Kind::Date,
                      text);
          break;
        }
        default:
          continue;  // empty
      }
      row.lastColumn = column;
    }
    if (row.lastColumn > 0) {
      ++nextRow_;
      return Next::Row;
    }
  }
  return Next::End;
}

}  // namespace mh
