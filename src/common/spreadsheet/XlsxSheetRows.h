#pragma once
// The rows of an .xlsx worksheet part, parsed with expat as the part is
// unpacked. Rows and the cells of a row must come in order, as the format
// has them; a sheet that passes a limit of WorkbookLimits is refused as soon
// as it does.
#include <QVector>
#include <memory>

#include "RecordedSheet.h"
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

  // record: when given, filled with the sheet's cells as they are read,
  // complete once the reading reached the sheet's end.
  XlsxSheetRows(std::unique_ptr<ZipPartDevice> part, Context context, QString sheetName,
                std::shared_ptr<RecordedSheet> record = nullptr);
  ~XlsxSheetRows() override;
  XlsxSheetRows(const XlsxSheetRows&) = delete;
  XlsxSheetRows& operator=(const XlsxSheetRows&) = delete;

  Next next(SheetRow& row) override;

  // A cell's value as the import stores it, from what the XML gave.
  static void fillCell(const Context& context, const RecordedSheet::Cell& raw, SheetCell& cell);

 private:
  class Parser;
  std::unique_ptr<ZipPartDevice> part_;
  std::shared_ptr<RecordedSheet> record_;
  std::unique_ptr<Parser> parser_;
  QString sheetName_;
  bool ended_ = false;
};

}  // namespace mh
