#pragma once
// What an .xlsx workbook tells about every cell of its sheets, for turning
// the cells' XML into values; the workbook outlives whoever holds it.
#include <QVector>

namespace mh {

class SharedStringTable;

struct XlsxCellContext {
  const SharedStringTable* shared = nullptr;
  const QVector<bool>* dateStyles = nullptr;  // per cell style: shows a date
  bool date1904 = false;
};

}  // namespace mh
