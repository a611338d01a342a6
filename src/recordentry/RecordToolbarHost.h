#pragma once
// What the record toolbar asks of the window it sits on: the parent of its
// dialogs, the saved-report list to put away, the permission gate and the
// condition dialog. The window side implements it.
#include <optional>

#include "common/ProtectedAction.h"
#include "records/RecordQuery.h"

class QString;
class QWidget;

namespace mh {

class BillTemplate;

class RecordToolbarHost {
 public:
  virtual ~RecordToolbarHost() = default;

  // The window, parent of the toolbar's dialogs.
  virtual QWidget* owner() = 0;
  // Hides the saved-report list (the mouse moved over a button other than
  // the report button).
  virtual void putAwayReportList() = 0;
  // True when the operator may do action (the gate asks for a password).
  virtual bool checkPermission(ProtectedAction action) = 0;
  // The condition dialog over the bill's record database, starting from
  // current; nullopt = left without a new condition.
  virtual std::optional<RecordQuery> chooseCondition(const BillTemplate& bill, const QString& recordDb,
                                                     const RecordQuery& current) = 0;
};

}  // namespace mh
