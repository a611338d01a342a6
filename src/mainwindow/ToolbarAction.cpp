// One toolbar command's state and the change signals its button follows.
#include "ToolbarAction.h"

namespace mh {

ToolbarAction::ToolbarAction(const ToolbarEntry& entry, QObject* parent) : QObject(parent), entry_(entry) {}

// The unlocked tooltip is used only when the bill is unlocked and the entry has one. Otherwise
// both states show toolTip.
QString ToolbarAction::toolTipOf(const ToolbarEntry& entry, bool locked) {
  return QString::fromUtf8(!locked && entry.unlockedToolTip ? entry.unlockedToolTip : entry.toolTip);
}

void ToolbarAction::runHandler() const {
  if (handler_) handler_();
}

void ToolbarAction::setEnabled(bool enabled) {
  // This emits only on a real change, so a repeated call with the same state leaves the button
  // untouched.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  emit enabledChanged(enabled);
}

void ToolbarAction::setToolTip(const QString& toolTip) {
  toolTip_ = toolTip;
  emit toolTipChanged(toolTip);
}

}  // namespace mh
