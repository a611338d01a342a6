#pragma once
// Rows of a grid as an export reads them: the column captions, how many rows
// there are (for the progress shown) and a reader that hands them over one at
// a time, so a grid of any size is exported without holding it in memory.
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

struct GridRowSource {
  // Takes one row; returns false to stop the reading.
  using RowVisitor = std::function<bool(const QVariantList& row)>;
  using CellRowVisitor = std::function<bool(const GridCell* cells, int count)>;

  QStringList captions;
  qint64 rowCount = 0;
  // Hands every row to the visitor in order until it returns false. Throws
  // what its reader throws.
  std::function<void(const RowVisitor& visit)> forEachRow;
  // The same rows as cells, for a reader that has them at hand without
  // QVariants (records straight from the database); used when set.
  std::function<void(const CellRowVisitor& visit)> forEachCellRow;
};

}  // namespace mh
