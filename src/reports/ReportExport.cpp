#include "ReportExport.h"

#include "platform/Dialogs.h"

namespace mh::reports {

void exportResultGrid(const ReportGrid& grid, const QString& title, QWidget* parent) {
  Q_UNUSED(grid);
  Q_UNUSED(title);
  Dialogs::instance().message(QStringLiteral("将报告转成Excel文件的功能不在本版本中。"), QString(),
                              Dialogs::Icon::Information, Dialogs::Buttons::Ok, parent);
}

}  // namespace mh::reports
