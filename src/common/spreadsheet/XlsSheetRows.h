#pragma once
// The rows of one worksheet of an .xls workbook, read through libfreexl
// cell by cell as they are asked for.
#include <optional>

#include "SheetRowReader.h"
#include "XlsCellRecords.h"

namespace mh {

class XlsSheetRows : public SheetRowReader {
 public:
  // handle: the open workbook, which outlives the reader; index: the sheet;
  // records: its cells that libfreexl gives as empty (booleans, error values,
  // formulas' results).
  XlsSheetRows(const void* handle, unsigned short index, QString sheetName, XlsCellRecords records)
      : handle_(handle), index_(index), sheetName_(std::move(sheetName)), records_(std::move(records)) {}

  Next next(SheetRow& row) override;

 private:
  const void* handle_;
  unsigned short index_;
  QString sheetName_;
  XlsCellRecords records_;
  bool started_ = false;
  unsigned int rows_ = 0;
  unsigned short columns_ = 0;
  unsigned int nextRow_ = 0;  // 0-based
};

}  // namespace mh
