#pragma once
// A report's result as the user sees it: captions and rows of texts, the
// first column holding the row labels.
#include <QStringList>
#include <QVector>

namespace mh::reports {

struct ReportGrid {
  QStringList headers;
  QVector<QStringList> rows;
  bool operator==(const ReportGrid&) const = default;
};

}  // namespace mh::reports
