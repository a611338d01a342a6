#pragma once
// Rows of a grid as an export reads them: the column captions, how many rows
// there are (for the progress shown) and a reader that hands them over one at
// a time, so a grid of any size is exported without holding it in memory.
// The record grid and a report's result each have one.
#include <QStringList>
#include <QVariant>
#include <functional>

namespace mh {

// One cell as a reader hands it over without a QVariant: a number, a UTF-8
// text (NUL-terminated, as the database engine keeps it), a date (and
// time), or any other value as a QVariant.
struct GridCell {
  enum class Kind { Empty, Number, Text, Date, DateTime, Other };
  Kind kind = Kind::Empty;
  double number = 0;
  const char* utf8 = nullptr;
  int bytes = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  QVariant other;
};

class GridRowSource {
 public:
  // Takes one row; returns false to stop the reading.
  using RowVisitor = std::function<bool(const QVariantList& row)>;
  using CellRowVisitor = std::function<bool(const GridCell* cells, int count)>;

  virtual ~GridRowSource() = default;

  virtual QStringList captions() const = 0;
  virtual qint64 rowCount() const = 0;
  // Hands every row to the visitor in order until it returns false. Throws
  // what its reader throws.
  virtual void forEachRow(const RowVisitor& visit) const = 0;
  // The same rows as cells, for a reader that has them at hand without
  // QVariants (records straight from the database); false, having handed
  // over nothing, when this source has no cells at hand.
  virtual bool forEachCellRow(const CellRowVisitor& visit) const {
    (void)visit;
    return false;
  }

 protected:
  GridRowSource() = default;
  GridRowSource(const GridRowSource&) = default;
  GridRowSource& operator=(const GridRowSource&) = default;
};

}  // namespace mh
