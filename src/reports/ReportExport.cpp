#include "ReportExport.h"

#include <QDate>
#include <cmath>

#include "common/GridExport.h"

namespace mh::reports {

namespace {

// A report title proposed as a file name: separators and control characters
// would name another folder or no file at all.
QString FileNameFromTitle(const QString& title) {
  QString name = title.trimmed();
  for (QChar& c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) c = QLatin1Char('_');
  return name.isEmpty() ? QStringLiteral("报表") : name;
}

}  // namespace

void exportResultGrid(const ReportGrid& grid, const QString& title, QWidget* parent) {
  GridRowSource source;
  source.captions = grid.headers;
  source.rowCount = grid.rows.size();
  source.forEachRow = [&grid](const GridRowSource::RowVisitor& visit) {
    // The row labels stay texts (a code keeps its leading zero); every
    // other cell is a computed value and goes out as the number shown, so
    // 0 and 0.3 add up in a spreadsheet like the rest.
    QVariantList row;
    for (const QStringList& cells : grid.rows) {
      row.clear();
      for (int c = 0; c < cells.size(); ++c) {
        bool number = false;
        const double value = c == 0 ? 0 : cells[c].toDouble(&number);
        row << (number && std::isfinite(value) ? QVariant(value) : QVariant(cells[c]));
      }
      if (!visit(row)) return;
    }
  };
  ExportGridToExcel(parent, source, GridExportFileName(FileNameFromTitle(title), QDate::currentDate()));
}

}  // namespace mh::reports
