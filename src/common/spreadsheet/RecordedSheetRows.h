#pragma once
// The rows of a worksheet read back from the record its first full reading
// left (RecordedSheet): the same rows, numbers, widths and kept cells the
// sheet's XML gives, without parsing it again.
#include <memory>

#include "RecordedSheet.h"
#include "XlsxSheetRows.h"

namespace mh {

class RecordedSheetRows : public SheetRowReader {
 public:
  // record: complete; the workbook behind context outlives the reader.
  RecordedSheetRows(std::shared_ptr<const RecordedSheet> record, XlsxSheetRows::Context context);

  Next next(SheetRow& row) override;

 private:
  std::shared_ptr<const RecordedSheet> record_;
  RecordedSheet::Cursor cursor_;
  XlsxSheetRows::Context context_;
  int rowsSinceAsked_ = 0;
};

}  // namespace mh
