// Running, enabling and showing the main toolbar's commands by name.
#include "ToolbarCommands.h"

#include <stdexcept>

#include "SkinButton.h"
#include "ToolbarAction.h"
#include "billmodel/OpenBill.h"
#include "common/PermissionGate.h"
#include "platform/Dialogs.h"

namespace mh {

ToolbarCommands::ToolbarCommands(const Entries& entries, PermissionGate& gate, const OpenBill& bill, QObject* parent)
    : QObject(parent), gate_(gate), bill_(bill) {
  // The actions are made in the entries' order and parented to this object. action() later looks
  // them up by command, not by slot.
  for (std::size_t i = 0; i < entries.size(); ++i) actions_[i] = new ToolbarAction(entries[i], this);
}

ToolbarCommands::~ToolbarCommands() = default;

ToolbarAction& ToolbarCommands::action(ToolbarCommand command) const {
  for (ToolbarAction* action : actions_)
    if (action->command() == command) return *action;
  // This is reached only when no entry carries the command. run catches it and shows it as an
  // error, but trigger, setEnabled and isEnabled let it out.
  throw std::logic_error("a toolbar command without an entry");
}

void ToolbarCommands::run(ToolbarCommand command) {
  try {
    runLeavingFailuresToCaller(command);
  } catch (const std::exception& e) {
    showError(e);
    showToolTips();
  }
}

void ToolbarCommands::runLeavingFailuresToCaller(ToolbarCommand command) {
  const ToolbarAction& a = action(command);
  // A refused gate leaves the tooltips as they are.
  if (a.entry().gate && !gate_.checkPermission(*a.entry().gate)) return;
  // The tooltips follow bill_.locked whether the handler returns or throws, because a handler such
  // as the lock toggle changes that state. catch (...) passes every failure on untouched.
  try {
    a.runHandler();
  } catch (...) {
    showToolTips();
    throw;
  }
  showToolTips();
}

void ToolbarCommands::trigger(ToolbarCommand command) {
  // A disabled command is ignored silently: no gate is asked and no tooltip is refreshed.
  if (isEnabled(command)) run(command);
}

void ToolbarCommands::setEnabled(ToolbarCommand command, bool enabled) { action(command).setEnabled(enabled); }

bool ToolbarCommands::isEnabled(ToolbarCommand command) const { return action(command).isEnabled(); }

void ToolbarCommands::showToolTips() {
  for (ToolbarAction* a : actions_) a->setToolTip(ToolbarAction::toolTipOf(a->entry(), bill_.locked));
}

void ToolbarCommands::showLockStatePictures(bool locked) {
  for (ToolbarAction* a : actions_)
    if (const char* picture = locked ? a->entry().pictures.locked : a->entry().pictures.unlocked)
      a->showPicture(SkinButton(QString::fromUtf8(picture)));
}

void ToolbarCommands::saveForExit(bool showRecordReport) {
  try {
    // With no save handed in, nothing is saved, but the tooltips are still refreshed. An error is
    // shown and never reaches the exit sequence.
    if (exitSave_) exitSave_(showRecordReport);
  } catch (const std::exception& e) {
    showError(e);
  }
  showToolTips();
}

void ToolbarCommands::showError(const std::exception& e) {
  // what() is decoded with the local 8-bit codec and put after the fixed prefix.
  dialogs().error(QStringLiteral("出错了：") + QString::fromLocal8Bit(e.what()));
}

}  // namespace mh
