// Runs a report scheme over a record database: the grouped query of BuildAggregateRequest, tabulated.
#include "ReportComputation.h"

#include "ReportTabulator.h"
#include "platform/DaoError.h"
#include "records/RecordAggregator.h"
#include "records/RecordStore.h"

namespace mh::reports {

ReportOutcome ComputeReport(const QString& recordDatabasePath, const QString& billCode, const ReportScheme& scheme,
                            const QString& rowCaption, const QStringList& valueMnemonics,
                            const std::atomic_bool* cancel) {
  ReportOutcome outcome;
  // The tabulator is built for the scheme's shape, cross-tab or grouped, and receives every group
  // the aggregator yields before finish() turns them into the grid.
  ReportTabulator tabulator(scheme.isCrossTab());
  try {
    RecordStore store(recordDatabasePath, billCode);
    RecordAggregator(store).aggregate(
        BuildAggregateRequest(scheme),
        [&](const AggregateRow& group) {
          tabulator.add(group);
          // Returning false asks the aggregator to stop early once cancel is raised; a null cancel
          // never stops the run.
          return !(cancel && cancel->load());
        },
        cancel);
    store.release();
  } catch (const dao::Error& e) {
    outcome.error = e.description();
    return outcome;
  }
  // A cancel seen after the run discards whatever was tabulated, so a cancelled outcome always has
  // an empty grid.
  if (cancel && cancel->load()) {
    outcome.cancelled = true;
    return outcome;
  }
  outcome.grid = tabulator.finish(rowCaption, GroupedValueCaptions(scheme, valueMnemonics));
  // Column 0 keeps rowCaption. Saved captions replace headers from column 1 on, up to the shorter
  // list: three captions over five headers replace headers 1 and 2 only.
  if (!scheme.isCrossTab())
    for (int c = 1; c < scheme.captions.size() && c < outcome.grid.headers.size(); ++c)
      outcome.grid.headers[c] = scheme.captions[c];
  return outcome;
}

}  // namespace mh::reports
