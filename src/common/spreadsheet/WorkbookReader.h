#pragma once
// A spreadsheet workbook opened for reading only: its sheet names and the
// cells of one sheet. open() looks at the file's first bytes, not its name:
// a zip package is read as .xlsx, a compound document as .xls. A damaged,
// encrypted or foreign file is refused with a message; the file itself is
// never written.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "SheetContents.h"

namespace mh {

class WorkbookReader {
 public:
  // Unpacked parts of an .xlsx beyond this many bytes are refused: a small
  // file can claim gigabytes (the zip directory's sizes are checked before
  // anything is unpacked, and reading stops at them).
  static constexpr qint64 kMaxUnpackedBytes = qint64(1) << 30;

  virtual ~WorkbookReader() = default;

  // nullptr with *error set when the file cannot be read as a workbook.
  static std::unique_ptr<WorkbookReader> open(const QString& path, QString* error);

  // The sheets, first to last.
  virtual QStringList sheetNames() const = 0;
  // Reads the cells of the sheet called name. keepGoing is asked now and then
  // (every few thousand rows); false stops the reading. False with *error set
  // when the sheet is not there, cannot be read, or the reading was stopped
  // (*error then empty).
  virtual bool readSheet(const QString& name, SheetContents& out, QString* error,
                         const std::function<bool()>& keepGoing = {}) = 0;
};

}  // namespace mh
