#pragma once
// The main toolbar's commands, one ToolbarAction each, in the order of the
// buttons. Whatever runs or enables a command does it here, by the
// command's name: the toolbar's buttons, the tree's wizard node, the welcome
// page, the designer's canvas, record entry, the exit sequence. Running a
// command passes its gate, then its handler; an error it throws is shown,
// not passed on, and the buttons then show the tooltips of the lock state.
#include <QObject>
#include <array>
#include <exception>
#include <functional>

#include "ToolbarEntry.h"

namespace mh {

class OpenBill;
class PermissionGate;
class ToolbarAction;

class ToolbarCommands : public QObject {
  Q_OBJECT

 public:
  using Entries = std::array<ToolbarEntry, kToolbarButtonCount>;

  // entries: the commands in the order of the buttons; gate: asked before a
  // gated command runs; bill: its lock state picks the tooltips. All three
  // outlive the commands.
  ToolbarCommands(const Entries& entries, PermissionGate& gate, const OpenBill& bill, QObject* parent = nullptr);
  ~ToolbarCommands() override;

  ToolbarAction& action(ToolbarCommand command) const;
  // The actions from the leftmost button on.
  const std::array<ToolbarAction*, kToolbarButtonCount>& actions() const { return actions_; }

  // Runs command: its gate, then its handler.
  void run(ToolbarCommand command);
  // The same behind the gate, a failure left to the caller, who tells it in
  // its own words (the tree shows "出错" and the cause).
  void runLeavingFailuresToCaller(ToolbarCommand command);
  // A button's click: runs the command while it is enabled.
  void trigger(ToolbarCommand command);
  void setEnabled(ToolbarCommand command, bool enabled);
  bool isEnabled(ToolbarCommand command) const;

  // The tooltips of the current lock state on every command.
  void showToolTips();
  // The skin pictures of a lock state on the commands whose picture follows it.
  void showLockStatePictures(bool locked);
  // The buttons' pictures changed size: the row is laid out again.
  void resizeRow() { emit rowResized(); }

  // Save as the exit sequence runs it: showRecordReport false keeps a record
  // save's closing report to itself. The handler is the dispatcher's.
  void setExitSave(std::function<void(bool showRecordReport)> save) { exitSave_ = std::move(save); }
  void saveForExit(bool showRecordReport);

 signals:
  void rowResized();

 private:
  // An error a command threw, shown to the user.
  static void showError(const std::exception& e);

  PermissionGate& gate_;
  const OpenBill& bill_;
  std::array<ToolbarAction*, kToolbarButtonCount> actions_{};
  std::function<void(bool)> exitSave_;
};

}  // namespace mh
