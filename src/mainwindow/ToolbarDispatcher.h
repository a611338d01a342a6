#pragma once
// The commands of the main toolbar: the bill-type wizard, the lock toggle,
// new record or block, the insertion-mode menu, save, the save options,
// calibration, preview and print, tools and help. The designer's canvas,
// the record toolbar and the exit sequence run the same commands by name.
#include <QString>
#include "common/ProtectedAction.h"
#include "common/ToolbarCommand.h"

namespace mh {

class ToolbarHost;

class ToolbarDispatcher {
 public:
  explicit ToolbarDispatcher(ToolbarHost& window) : window_(window) {}

  // Runs command as its button does; an error it throws is shown, not passed on.
  void dispatch(ToolbarCommand command);

  // The bill-type wizard behind its permission gate (the wizard's button,
  // the tree's wizard node and the welcome page's hot areas).
  void runBillTypeWizard();

  // The tooltip of a command's button in the current lock state.
  static QString toolTipFor(ToolbarCommand command, bool locked);
  // Applies the tooltips of the current lock state to the buttons.
  void updateToolTips();

  // Save as the exit sequence runs it: showRecordReport false keeps a
  // record save's closing report to itself.
  void saveForExit(bool showRecordReport);

 private:
  bool passGate(ProtectedAction action);
  void toggleLock();
  void unlock();
  void lock();
  void newItem();
  void popInsertionModeMenu();
  void showSaveOptions();
  void showCalibrationWizard();
  void print();
  void showTools();
  void showHelp();
  void save(bool showRecordReport = true);

  ToolbarHost& window_;
};

}  // namespace mh
