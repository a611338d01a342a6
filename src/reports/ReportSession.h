#pragma once
// The reports of the main window: the three-step wizard, the saved-scheme
// runner and the result window they both end in. Owns the report state that
// outlives a run (the previous choices, which the next wizard run preselects,
// and the report's SQL text).
#include <QString>

#include "ReportContext.h"
#include "ReportGrid.h"
#include "ReportHost.h"
#include "ReportScheme.h"

namespace mh::reports {

class ReportValueStep;

class ReportSession {
 public:
  // The host must outlive the session.
  ReportSession(ReportHost& host, ReportContext context);

  // The wizard from step 1; returns when it is abandoned or its result
  // window is closed.
  void runWizard();
  // Runs the first scheme saved under name; a missing one does nothing, a
  // damaged one is refused with a message naming it.
  void runScheme(const QString& name);

  const ReportScheme& state() const { return state_; }
  const QString& sqlText() const { return sql_; }

 private:
  struct Finished {
    ReportGrid grid;
    QString title;
  };
  // Computes the report the wizard's last step asks for; false (after a
  // message) when it could not.
  bool finishWizard(const ReportScheme& chosen, const QStringList& valueMnemonics, Finished& finished);
  void abandon();
  // Shows the result window modally.
  void openResult(const ReportGrid& grid, const QString& title);

  ReportHost& host_;
  ReportContext ctx_;
  ReportScheme state_;
  QString sql_;
  bool busy_ = false;
};

}  // namespace mh::reports
