#pragma once
// An .xls workbook (the binary format of older spreadsheet programs), read
// from its records; the file is opened for reading only.
#include "WorkbookReader.h"
#include "XlsWorkbookStream.h"

namespace mh {

class XlsWorkbook : public WorkbookReader {
 public:
  static std::unique_ptr<XlsWorkbook> open(const QString& path, QString* error);

  QStringList sheetNames() const override { return names_; }
  std::unique_ptr<SheetRowReader> openSheet(const QString& name, QString* error) override;

 private:
  explicit XlsWorkbook(XlsWorkbookStream stream) : stream_(std::move(stream)) {}
  XlsWorkbookStream stream_;
  QStringList names_;
};

}  // namespace mh
