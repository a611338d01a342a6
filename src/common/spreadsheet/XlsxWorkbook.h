#pragma once
// An .xlsx workbook: a zip package (read through libzip, opened read-only)
// of XML parts (the sheet cells read with expat, the small parts with
// QXmlStreamReader). Shared and
// inline strings, numbers, booleans, error values and dates (numbers in a
// date format, or ISO dates) become cell texts.
#include <QHash>
#include <QIODevice>
#include <QVector>

#include "WorkbookReader.h"

struct zip;

namespace mh {

class XlsxWorkbook : public WorkbookReader {
 public:
  static std::unique_ptr<XlsxWorkbook> open(const QString& path, QString* error);
  ~XlsxWorkbook() override;
  XlsxWorkbook(const XlsxWorkbook&) = delete;
  XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

  QStringList sheetNames() const override { return names_; }
  bool readSheet(const QString& name, SheetContents& out, QString* error,
                 const std::function<bool()>& keepGoing = {}) override;

 private:
  XlsxWorkbook(zip* archive, QString path) : archive_(archive), path_(std::move(path)) {}
  // Reads the workbook part, its relationships, the shared strings and the
  // styles; false with *error set when the package is no workbook.
  bool readStructure(QString* error);
  bool readSharedStrings(const QString& part, QString* error);
  bool readStyles(const QString& part, QString* error);
  // An unpacking reader of one part, checked against the size limit; nullptr
  // with *error set when the part is missing, encrypted or too large.
  std::unique_ptr<QIODevice> openPart(const QString& part, QString* error, bool required = true);

  zip* archive_;
  QString path_;
  QStringList names_;
  QStringList sheetParts_;  // per sheet name, the part holding its cells ("" = not a worksheet)
  QVector<QString> shared_;
  QVector<bool> dateStyles_;  // per cell style (cellXfs index): shows a date
  bool date1904_ = false;
  qint64 unpacked_ = 0;  // bytes of parts unpacked so far
};

}  // namespace mh
