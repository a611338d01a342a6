#pragma once
// The rows of one worksheet handed out one at a time, in sheet order, while
// the sheet is read: nothing but the rows not yet taken and the rows being
// read is held, whatever the sheet's size.
#include <QString>
#include <functional>

#include "SheetRow.h"

namespace mh {

class SheetRowReader {
 public:
  enum class Next { Row, End, Failed, Stopped };

  // Which cells the rows keep: rows firstRow..lastRow, columns 1..lastColumn.
  struct KeptCells {
    int firstRow = 1;
    int lastRow = 0;
    int lastColumn = 0;
    bool row(int r) const { return r >= firstRow && r <= lastRow && lastColumn > 0; }
    bool cell(int r, int c) const { return r >= firstRow && r <= lastRow && c <= lastColumn; }
  };

  virtual ~SheetRowReader() = default;

  // Rows outside still come, with their number and width but no cells.
  // Chosen before the first next().
  void keepCells(int firstRow, int lastRow, int lastColumn) { kept_ = {firstRow, lastRow, lastColumn}; }
  // Asked while a long stretch of the sheet is read (several times a
  // second); false stops the reading (next() then says Stopped). The one
  // callback of the reader, so a plain function.
  void setKeepGoing(std::function<bool()> keepGoing) { keepGoing_ = std::move(keepGoing); }

  // The next row holding a value, into row (its earlier contents are
  // reused). Failed: error() says why.
  virtual Next next(SheetRow& row) = 0;
  const QString& error() const { return error_; }

 protected:
  const KeptCells& kept() const { return kept_; }
  bool keeps(int row, int column) const { return kept_.cell(row, column); }
  bool keepsRow(int row) const { return kept_.row(row); }
  bool keepGoing() const { return !keepGoing_ || keepGoing_(); }

  QString error_;

 private:
  KeptCells kept_;
  std::function<bool()> keepGoing_;
};

}  // namespace mh
