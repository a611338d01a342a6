// The result window's export: the whole grid, row labels included, with its title.
#include "ReportExport.h"

#include <QDate>

#include "ReportGridRows.h"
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
  const ReportGridRows source(grid);
  ExportGridToExcel(parent, source, GridExportFileName(FileNameFromTitle(title), QDate::currentDate()));
}

}  // namespace mh::reports
