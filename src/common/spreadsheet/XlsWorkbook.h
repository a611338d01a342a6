#pragma once
// An .xls workbook (the binary format of older spreadsheet programs), read
// through libfreexl, which opens the file for reading only.
#include "WorkbookReader.h"

namespace mh {

class XlsWorkbook : public WorkbookReader {
 public:
  static std::unique_ptr<XlsWorkbook> open(const QString& path, QString* error);
  ~XlsWorkbook() override;
  XlsWorkbook(const XlsWorkbook&) = delete;
  XlsWorkbook& operator=(const XlsWorkbook&) = delete;

  QStringList sheetNames() const override { return names_; }
  std::unique_ptr<SheetRowReader> openSheet(const QString& name, QString* error) override;

 private:
  explicit XlsWorkbook(const void* handle) : handle_(handle) {}
  const void* handle_;
  QStringList names_;
};

}  // namespace mh
