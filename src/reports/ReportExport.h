#pragma once
// The result window's export: the whole grid, row labels included, with its
// title.
#include <QString>

#include "ReportGrid.h"

class QWidget;

namespace mh::reports {

void exportResultGrid(const ReportGrid& grid, const QString& title, QWidget* parent);

}  // namespace mh::reports
