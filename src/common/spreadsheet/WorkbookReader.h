#pragma once
// A spreadsheet workbook opened for reading only: its sheet names and the
// rows of one sheet. open() looks at the file's first bytes, not its name:
// a zip package is read as .xlsx, a compound document as .xls. A damaged,
// encrypted or foreign file is refused with a message; the file itself is
// never written.
#include <QString>
#include <QStringList>
#include <memory>

#include "SheetRowReader.h"

namespace mh {

// What a workbook may hold before it is refused: a small file can claim
// gigabytes, or millions of cells and strings, and each is refused as soon
// as it passes its limit, with a message naming the limit.
struct WorkbookLimits {
  static constexpr int kRows = 1048576;    // a sheet's rows
  static constexpr int kColumns = 16384;   // a sheet's columns (A..XFD)
  static constexpr qint64 kCells = 30000000;  // cells holding a value in one sheet
  static constexpr qint64 kCellBytes = 128 * 1024;  // the text of one cell, in bytes
  static constexpr int kSharedStrings = 2000000;     // entries of the shared-string table
  static constexpr qint64 kSharedChars = 16 * 1024 * 1024;  // characters of all shared strings
  // Unpacked bytes of one worksheet part, of the shared-string part, and of
  // any other part (workbook, relationships, styles). The zip directory's
  // sizes are checked before anything is unpacked, and reading stops at them.
  static constexpr qint64 kSheetPartBytes = qint64(1) << 30;
  static constexpr qint64 kSharedStringPartBytes = qint64(256) << 20;
  static constexpr qint64 kOtherPartBytes = qint64(64) << 20;
};

class WorkbookReader {
 public:
  virtual ~WorkbookReader() = default;

  // nullptr with *error set when the file cannot be read as a workbook.
  static std::unique_ptr<WorkbookReader> open(const QString& path, QString* error);

  // The sheets, first to last.
  virtual QStringList sheetNames() const = 0;
  // A reader of the rows of the sheet called name; nullptr with *error set
  // when the sheet is not there or cannot be read. A chart sheet has no rows.
  virtual std::unique_ptr<SheetRowReader> openSheet(const QString& name, QString* error) = 0;
};

}  // namespace mh
