#pragma once
// The permission gate as a subsystem sees it: whoever stands in front of the
// protected actions (the main window, through its administration) answers
// whether one may run now, asking for a password where the rights say so.
#include "ProtectedAction.h"

namespace mh {

class PermissionGate {
 public:
  virtual ~PermissionGate() = default;

  // True when the action may run.
  virtual bool checkPermission(ProtectedAction action) = 0;
};

}  // namespace mh
