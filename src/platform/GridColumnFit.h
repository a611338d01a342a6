#pragma once
// Widths that show a table's texts whole: what the view's style takes around
// a cell's text (its margins, the grid line) and around a header caption.
#include <QString>

class QTableView;

namespace mh {

// The column width that shows text whole in a cell of view.
int CellWidthFor(const QTableView& view, const QString& text);
// The column width that shows caption whole in view's horizontal header.
int HeaderWidthFor(const QTableView& view, const QString& caption);

}  // namespace mh
