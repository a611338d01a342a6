// Widths that show a table's texts whole: what the view's style takes around a cell's text (its margins, the grid
// line) and around a header caption.
#include "GridColumnFit.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace mh {

int CellWidthFor(const QTableView& view, const QString& text) {
  // The item delegate keeps the focus frame's margin and one pixel more on
  // either side of the text; the grid line takes one more.
  const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  return view.fontMetrics().horizontalAdvance(text) + 2 * margin + (view.showGrid() ? 1 : 0) + 2;
}

int HeaderWidthFor(const QTableView& view, const QString& caption) {
  const QHeaderView* header = view.horizontalHeader();
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  return header->fontMetrics().horizontalAdvance(caption) + 2 * margin + 2;
}

}  // namespace mh
