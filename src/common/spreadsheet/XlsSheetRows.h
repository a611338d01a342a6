#pragma once
// The rows of one worksheet of an .xls workbook, handed out from the cells
// its records hold.
#include "SheetRowReader.h"
#include "XlsCellRecords.h"

namespace mh {

class XlsSheetRows : public SheetRowReader {
 public:
  explicit XlsSheetRows(XlsCellRecords cells) : cells_(std::move(cells)) {}

  Next next(SheetRow& row) override;

 private:
  XlsCellRecords cells_;
  size_t next_ = 0;  // the first cell not yet handed out
  int rows_ = 0;     // rows handed out
};

}  // namespace mh
