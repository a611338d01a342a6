#pragma once
// Exporting a grid to a spreadsheet workbook the user chooses: the save
// dialog (proposing defaultName), the writing with a progress dialog that can
// cancel it, and the finished workbook opened with the desktop's program for
// .xlsx files. Failures are told in a box ("遭遇错误：..."), never thrown.
#include <QString>

#include "GridRowSource.h"

class QDate;
class QWidget;

namespace mh {

enum class GridExportOutcome { Written, Cancelled, Failed };

// The file name an export proposes: name, "_", the date as yyyyMMdd, ".xlsx".
QString GridExportFileName(const QString& name, const QDate& date);

GridExportOutcome ExportGridToExcel(QWidget* owner, const GridRowSource& source, const QString& defaultName);

}  // namespace mh
