#pragma once
// What the bill-type wizard and the template packages ask of the window that
// shows them; the main window implements it.
#include "common/ProtectedAction.h"

namespace mh::billtypes {

class WizardHost {
 public:
  virtual ~WizardHost() = default;

  // The permission gate: false refuses the action (the gate has told the
  // operator why).
  virtual bool checkPermission(ProtectedAction action) = 0;
  // Rebuilds the category tree after a category or a bill type changed.
  virtual void refreshTree() = 0;
  // A package import wrote the bill type open in the window (its template,
  // its records): the record grid lists the file as it is now.
  virtual void openBillTypeImported() = 0;

 protected:
  WizardHost() = default;
  WizardHost(const WizardHost&) = default;
  WizardHost& operator=(const WizardHost&) = default;
};

}  // namespace mh::billtypes
