#pragma once
// Rows of a grid as an export reads them: the column captions, how many rows
// there are (for the progress shown) and a reader that hands them over one at
// a time, so a grid of any size is exported without holding it in memory.
#include <QStringList>
#include <QVariant>
#include <functional>

namespace mh {

struct GridRowSource {
  // Takes one row; returns false to stop the reading.
  using RowVisitor = std::function<bool(const QVariantList& row)>;

  QStringList captions;
  qint64 rowCount = 0;
  // Hands every row to the visitor in order until it returns false. Throws
  // what its reader throws.
  std::function<void(const RowVisitor& visit)> forEachRow;
};

}  // namespace mh
