#pragma once
// An .xlsx workbook: a zip package (read through libzip, opened read-only)
// of XML parts (the sheet cells and shared strings read with expat as they
// are unpacked, the small parts with QXmlStreamReader). Shared and inline
// strings, numbers, booleans, error values and dates (numbers in a date
// format, or ISO dates) become cell texts.
#include <QHash>
#include <QVector>

#include "RecordedSheet.h"
#include "SharedStringTable.h"
#include "WorkbookReader.h"
#include "XlsxSheetRows.h"

struct zip;

namespace mh {

class ZipPartDevice;

class XlsxWorkbook : public WorkbookReader {
 public:
  // pieces: how its long sheets are parsed.
  static std::unique_ptr<XlsxWorkbook> open(const QString& path, QString* error,
                                            XlsxSheetRows::Pieces pieces = {});
  ~XlsxWorkbook() override;
  XlsxWorkbook(const XlsxWorkbook&) = delete;
  XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

  QStringList sheetNames() const override { return names_; }
  std::unique_ptr<SheetRowReader> openSheet(const QString& name, QString* error) override;

 private:
  XlsxWorkbook(zip* archive, QString path, XlsxSheetRows::Pieces pieces)
      : archive_(archive), path_(std::move(path)), pieces_(pieces) {}
  // Reads the workbook part, its relationships and the styles; false with
  // *error set when the package is no workbook.
  bool readStructure(QString* error);
  bool readSharedStrings(const QString& part, QString* error);
  bool readStyles(const QString& part, QString* error);
  // An unpacking reader of one part, whose declared size must not pass
  // limit; nullptr with *error set when the part is missing, encrypted or
  // too large.
  std::unique_ptr<ZipPartDevice> openPart(const QString& part, qint64 limit, QString* error, bool required = true);

  zip* archive_;
  QString path_;
  XlsxSheetRows::Pieces pieces_;
  QStringList names_;
  QStringList sheetParts_;  // per sheet name, the part holding its cells ("" = not a worksheet)
  QStringList sharedStringParts_;
  SharedStringTable shared_;
  bool sharedRead_ = false;
  QVector<bool> dateStyles_;  // per cell style (cellXfs index): shows a date
  bool date1904_ = false;
  // The cells of the sheet opened last from its XML, kept for its next
  // reading (the import after the preview) while they stay small.
  std::shared_ptr<RecordedSheet> record_;
  int recordedSheet_ = -1;
};

}  // namespace mh
