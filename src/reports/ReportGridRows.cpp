// A report's result grid as its export reads it: the headers as captions, the row labels kept as texts (a code keeps
// its leading zero), every other cell the number shown, so 0 and 0.3 add up in a spreadsheet like the rest.
#include "ReportGridRows.h"

#include <cmath>

namespace mh::reports {

void ReportGridRows::forEachRow(const RowVisitor& visit) const {
  QVariantList row;
  for (const QStringList& cells : grid_.rows) {
    row.clear();
    for (int c = 0; c < cells.size(); ++c) {
      bool number = false;
      const double value = c == 0 ? 0 : cells[c].toDouble(&number);
      row << (number && std::isfinite(value) ? QVariant(value) : QVariant(cells[c]));
    }
    if (!visit(row)) return;
  }
}

}  // namespace mh::reports
