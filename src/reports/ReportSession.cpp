// The reports of the main window: the three-step wizard, the saved-scheme runner and the result window they both end
// in.
#include "ReportSession.h"

#include <memory>

#include "ReportConditionText.h"
#include "ReportFieldStep.h"
#include "ReportProgress.h"
#include "ReportResultWindow.h"
#include "ReportValueStep.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"
#include "records/RecordStore.h"
#include "records/ReportSchemeStore.h"

namespace mh::reports {

namespace {

// Shows text in a message box with only an OK button.
void tell(const QString& text, Dialogs::Icon icon, QWidget* parent) {
  Dialogs::instance().message(text, QString(), icon, Dialogs::Buttons::Ok, parent);
}

}  // namespace

ReportSession::ReportSession(ReportHost& host, ReportContext context) : host_(host), ctx_(std::move(context)) {}

// Clears only the chosen blocks, so the next wizard run preselects none; the function and
// condition in state_ remain.
void ReportSession::abandon() {
  // The further columns and the SQL text stay, as the previous run left them.
  state_.rowBlock = 0;
  state_.columnBlock = 0;
  state_.valueBlocks.clear();
}

void ReportSession::runWizard() {
  // busy_ stops a second wizard or scheme run from starting while this one is open. Both ways out
  // of this method clear it.
  if (busy_) return;
  busy_ = true;
  const BillTemplate& bill = host_.openBill();
  // The first two steps are built once and kept across Back, so each keeps its own selection;
  // preselect applies only when a step is built.
  ReportFieldStep rows(1, bill, ctx_.parent);
  rows.preselect(state_.rowBlock);
  std::unique_ptr<ReportFieldStep> pivots;
  std::unique_ptr<ReportValueStep> values;
  Finished finished;
  int step = 1;
  // Steps 1 to 3 are the wizard's pages; 0 ends the loop, which then abandons the run.
  while (step != 0) {
    if (step == 1) {
      rows.exec();
      if (rows.result() == ReportStepResult::Cancel) break;
      state_.rowBlock = rows.chosenBlock();
      if (!pivots) {
        pivots = std::make_unique<ReportFieldStep>(2, bill, ctx_.parent);
        pivots->preselect(state_.columnBlock);
      }
      step = 2;
    } else if (step == 2) {
      pivots->exec();
      switch (pivots->result()) {
        case ReportStepResult::Cancel:
          step = 0;
          continue;
        case ReportStepResult::Next:
          state_.columnBlock = pivots->chosenBlock();
          step = 3;
          break;
        case ReportStepResult::Skip:
          state_.columnBlock = 0;
          step = 3;
          break;
        case ReportStepResult::Back:
          // Going back from step 2 clears the column block before step 1 is shown again.
          state_.columnBlock = 0;
          step = 1;
          break;
      }
    } else {
      if (!values) {
        values = std::make_unique<ReportValueStep>(bill, ctx_.parent);
        if (!values->hasValueBlocks())
          tell(QStringLiteral("至少有一个字块的“统计属性”设置为“2-数量/金额”\n否则，无法生成统计报表！"),
               Dialogs::Icon::Warning, values.get());
        // The value step reports its choice through this signal while still open. Only a
        // successful computation closes it, so after a failure the user stays on step 3. The
        // lambda's captures by reference hold because the step is destroyed before runWizard
        // returns.
        QObject::connect(values.get(), &ReportValueStep::finished, values.get(), [&](const ReportScheme& chosen) {
          if (finishWizard(chosen, values->chosenMnemonics(), finished))
            values->closeFinished();
        });
      }
      values->activate(state_);
      values->exec();
      if (values->result() == ReportStepResult::Back) {
        step = 2;
        continue;
      }
      // Next follows a successful finishWizard. busy_ is cleared before the modal result window,
      // and returning here skips abandon, so the choices are kept for the next run.
      if (values->result() == ReportStepResult::Next) {
        rows.hide();
        pivots->hide();
        values->hide();
        busy_ = false;
        openResult(finished.grid, finished.title);
        return;
      }
      step = 0;
      continue;
    }
  }
  abandon();
  busy_ = false;
}

bool ReportSession::finishWizard(const ReportScheme& chosen, const QStringList& valueMnemonics, Finished& finished) {
  const BillTemplate& bill = host_.openBill();
  ReportScheme scheme = chosen;
  // The condition always comes from the host, not from the step.
  scheme.condition = host_.conditionInForce();
  const QString path = host_.recordDatabasePath();
  QList<dao::ColumnInfo> columns;
  try {
    columns = RecordStore(path, bill.code).recordColumns();
  } catch (const dao::Error& e) {
    tell(QStringLiteral("出错啦，") + e.description(), Dialogs::Icon::Critical, ctx_.parent);
    return false;
  }
  const QStringList captions = valueMnemonics;
  // state_ takes the choices before computing, so they stay for preselection even when the
  // computation is cancelled or fails.
  state_ = scheme;
  state_.captions.clear();
  const ReportOutcome outcome =
      ComputeReportWithProgress(path, bill.code, scheme, BlockCaption(bill, scheme.rowBlock), captions, ctx_.parent);
  if (outcome.cancelled) return false;
  if (!outcome.ok()) {
    tell(QStringLiteral("出错啦，") + outcome.error, Dialogs::Icon::Critical, ctx_.parent);
    return false;
  }
  sql_ = ReportSqlText(scheme, FormatConditionText(scheme.condition, columns), valueMnemonics, false);
  finished.grid = outcome.grid;
  // The title is given the single value block, or 0 when there are several.
  finished.title = ProposedReportTitle(bill, scheme, scheme.valueBlocks.size() == 1 ? scheme.valueBlocks[0] : 0);
  return true;
}

void ReportSession::runScheme(const QString& name) {
  if (busy_) return;
  const BillTemplate& bill = host_.openBill();
  const QString path = host_.recordDatabasePath();
  std::optional<StoredReportScheme> stored;
  QList<dao::ColumnInfo> columns;
  try {
    stored = ReportSchemeStore(path).find(name);
    // A name that is not found returns silently.
    if (!stored) return;
    columns = RecordStore(path, bill.code).recordColumns();
  } catch (const dao::Error& e) {
    tell(QStringLiteral("报表方案【") + name + QStringLiteral("】无法使用：") + e.description(),
         Dialogs::Icon::Critical, ctx_.parent);
    return;
  }
  const ParsedReportScheme parsed = ParseStoredScheme(*stored, columns);
  if (!parsed.ok()) {
    tell(parsed.error, Dialogs::Icon::Critical, ctx_.parent);
    return;
  }
  const ReportScheme& scheme = parsed.scheme;
  // busy_ covers only the computation, not the lookup or the result window.
  busy_ = true;
  const ReportOutcome outcome =
      ComputeReportWithProgress(path, bill.code, scheme, BlockCaption(bill, scheme.rowBlock), {}, ctx_.parent);
  busy_ = false;
  if (outcome.cancelled) return;
  if (!outcome.ok()) {
    tell(QStringLiteral("出错啦，") + outcome.error, Dialogs::Icon::Critical, ctx_.parent);
    return;
  }
  // Only a report that ran changes the state and the condition in force.
  state_ = scheme;
  state_.captions.clear();
  host_.putConditionInForce(scheme.condition);
  // The SQL text shows the condition as stored rather than reformatted, with the "0" for none
  // taken as empty.
  const QString condition = stored->condition == QStringLiteral("0") ? QString() : stored->condition;
  sql_ = ReportSqlText(scheme, condition, {}, true);
  ReportGrid grid = outcome.grid;
  // The first header becomes the row block's caption from the open bill.
  if (!grid.headers.isEmpty()) grid.headers[0] = BlockCaption(bill, scheme.rowBlock);
  openResult(grid, ProposedReportTitle(bill, scheme, 0));
}

void ReportSession::openResult(const ReportGrid& grid, const QString& title) {
  ReportShown shown;
  shown.grid = grid;
  shown.title = title;
  shown.sqlText = sql_;
  // The prompt is shared through the context, so the last accepted name carries over to later
  // result windows.
  shown.namePrompt = ctx_.namePrompt;
  shown.conditionActive = !state_.condition.conditions.isEmpty();
  shown.recordDatabasePath = host_.recordDatabasePath();
  shown.scheme = state_;
  QList<dao::ColumnInfo> columns;
  try {
    columns = RecordStore(shown.recordDatabasePath, host_.openBill().code).recordColumns();
  } catch (const dao::Error&) {
  }
  // If reading the columns failed, the condition is formatted against an empty column list.
  shown.conditionText = FormatConditionText(state_.condition, columns);
  ReportResultWindow window(std::move(shown), ctx_.parent);
  window.exec();
}

}  // namespace mh::reports
