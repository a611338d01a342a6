#pragma once
// The rows of an .xlsx worksheet part, parsed with expat as the part is
// unpacked. Rows and the cells of a row must come in order, as the format
// has them; a sheet that passes a limit of WorkbookLimits is refused as soon
// as it does.
#include <QVector>
#include <memory>

#include "SheetRowReader.h"
#include "ZipPartDevice.h"

namespace mh {

class SharedStringTable;

class XlsxSheetRows : public SheetRowReader {
 public:
  // What the workbook tells about every cell of its sheets; the workbook
  // outlives the reader.
  struct Context {
    const SharedStringTable* shared = nullptr;
    const QVector<bool>* dateStyles = nullptr;  // per cell style: shows a date
    bool date1904 = false;
  };

  XlsxSheetRows(std::unique_ptr<ZipPartDevice> part, Context context, QString sheetName);
  ~XlsxSheetRows() override;
  XlsxSheetRows(const XlsxSheetRows&) = delete;
  XlsxSheetRows& operator=(const XlsxSheetRows&) = delete;

  Next next(SheetRow& row) override;

 private:
  class Parser;
  std::unique_ptr<ZipPartDevice> part_;
  std::unique_ptr<Parser> parser_;
  QString sheetName_;
  bool ended_ = false;
};

}  // namespace mh
