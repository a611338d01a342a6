#pragma once
// The rows of one worksheet handed out one at a time, in sheet order, while
// the sheet is read: nothing but the rows not yet taken and the row being
// read is held, whatever the sheet's size.
#include <QString>
#include <functional>

#include "SheetRow.h"

namespace mh {

class SheetRowReader {
 public:
  enum class Next { Row, End, Failed, Stopped };

  virtual ~SheetRowReader() = default;

  // Which cells the rows keep: rows firstRow..lastRow, columns 1..lastColumn.
  // Rows outside still come, with their number and width but no cells. Takes
  // effect for the rows not read yet.
  void keepCells(int firstRow, int lastRow, int lastColumn) {
    keepFirstRow_ = firstRow;
    keepLastRow_ = lastRow;
    keepLastColumn_ = lastColumn;
  }
  // Asked while a long stretch of the sheet is read (several times a
  // second); false stops the reading (next() then says Stopped).
  void setKeepGoing(std::function<bool()> keepGoing) { keepGoing_ = std::move(keepGoing); }

  // The next row holding a value, into row (its earlier contents are
  // reused). Failed: error() says why.
  virtual Next next(SheetRow& row) = 0;
  const QString& error() const { return error_; }

 protected:
  bool keeps(int row, int column) const {
    return row >= keepFirstRow_ && row <= keepLastRow_ && column <= keepLastColumn_;
  }
  bool keepsRow(int row) const { return row >= keepFirstRow_ && row <= keepLastRow_ && keepLastColumn_ > 0; }
  bool keepGoing() const { return !keepGoing_ || keepGoing_(); }

  QString error_;

 private:
  int keepFirstRow_ = 1;
  int keepLastRow_ = 0;
  int keepLastColumn_ = 0;
  std::function<bool()> keepGoing_;
};

}  // namespace mh
