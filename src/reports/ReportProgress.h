#pragma once
// Runs ComputeReport on a worker thread while the window shows a progress
// box with a cancel button (after a short delay, so small reports show none).
#include "ReportComputation.h"

class QWidget;

namespace mh::reports {

ReportOutcome ComputeReportWithProgress(const QString& recordDatabasePath, const QString& billCode,
                                        const ReportScheme& scheme, const QString& rowCaption,
                                        const QStringList& valueMnemonics, QWidget* parent);

}  // namespace mh::reports
