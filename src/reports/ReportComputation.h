#pragma once
// Runs a report scheme over a record database: the grouped query of
// BuildAggregateRequest, tabulated. Opens its own connection, so it may run
// on a worker thread while the window stays responsive.
#include <QString>
#include <QStringList>
#include <atomic>

#include "ReportGrid.h"
#include "ReportScheme.h"

namespace mh::reports {

struct ReportOutcome {
  ReportGrid grid;
  QString error;  // the database's reason; empty on success
  bool cancelled = false;
  bool ok() const { return error.isEmpty() && !cancelled; }
};

// rowCaption heads the row labels; valueMnemonics name the value blocks (for
// a grouped report over several of them). Captions saved with the scheme
// replace the computed ones of a grouped report column by column; a
// cross-tab's headings always come from its data, since its columns are
// whatever pivot values the records hold now.
ReportOutcome ComputeReport(const QString& recordDatabasePath, const QString& billCode, const ReportScheme& scheme,
                            const QString& rowCaption, const QStringList& valueMnemonics,
                            const std::atomic_bool* cancel = nullptr);

}  // namespace mh::reports
