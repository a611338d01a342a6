#pragma once
// The rows of one worksheet of an .xls workbook, read through libfreexl
// cell by cell as they are asked for.
#include "SheetRowReader.h"

namespace mh {

class XlsSheetRows : public SheetRowReader {
 public:
  // handle: the open workbook, which outlives the reader; index: the sheet.
  XlsSheetRows(const void* handle, unsigned short index, QString sheetName)
      : handle_(handle), index_(index), sheetName_(std::move(sheetName)) {}

  Next next(SheetRow& row) override;

 private:
  const void* handle_;
  unsigned short index_;
  QString sheetName_;
  bool started_ = false;
  unsigned int rows_ = 0;
  unsigned short columns_ = 0;
  unsigned int nextRow_ = 0;  // 0-based
};

}  // namespace mh
