#pragma once
// A report's result grid as its export reads it: the headers as captions,
// the row labels kept as texts (a code keeps its leading zero), every other
// cell the number shown, so 0 and 0.3 add up in a spreadsheet like the rest.
#include "ReportGrid.h"
#include "common/GridRowSource.h"

namespace mh::reports {

class ReportGridRows : public GridRowSource {
 public:
  // The grid must outlive the rows.
  explicit ReportGridRows(const ReportGrid& grid) : grid_(grid) {}

  QStringList captions() const override { return grid_.headers; }
  qint64 rowCount() const override { return grid_.rows.size(); }
  void forEachRow(const RowVisitor& visit) const override;

 private:
  const ReportGrid& grid_;
};

}  // namespace mh::reports
