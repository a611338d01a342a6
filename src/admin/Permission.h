#pragma once
// The permission gate in front of every protected action.
//
// An action that the rights table opens to every operator passes at once.
// Any other action (reserved, or without a row in the rights table) passes
// only when a privileged operator types his right password at that moment,
// whoever logged in at start-up. When the gate refuses it has already told
// the user why (unless the user cancelled); the caller ends its action
// without a message of its own.
#include <QString>

#include "common/ProtectedAction.h"

namespace mh::admin {

// True when the action may run. The password dialog shows the action's
// prompt, e.g. "*票据预览，需要验证权限".
bool CheckPermission(ProtectedAction action);

// True when the rights table opens the action to every operator.
bool IsActionUnprotected(const QString& action);

}  // namespace mh::admin
