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
  XlsWorkbook(const void* handle, QString path) : handle_(handle), path_(std::move(path)) {}
  const void* handle_;
  QString path_;
  QStringList names_;
};

}  // namespace mh
