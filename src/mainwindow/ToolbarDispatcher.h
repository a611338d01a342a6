#pragma once
// The commands of the main toolbar toolbarButtons(1..10): the bill-type wizard, the
// lock toggle, new record or block, the insertion-mode menu, save, the save
// options, calibration, preview and print, tools and help. Other parts of the
// program run the same commands with fixed indexes (5 save, 3 new, 2 lock).
#include <QString>
#include "common/ProtectedAction.h"

namespace mh {

class MainWindow;

class ToolbarDispatcher {
 public:
  explicit ToolbarDispatcher(MainWindow& main) : main_(main) {}

  // Runs the command of button index; indexes outside 1..10 do nothing.
  void dispatch(int index);

  // The bill-type wizard behind its permission gate (button 1, the tree's
  // wizard node and the welcome page's hot areas).
  void runBillTypeWizard();

  // The tooltip of a button in the current lock state.
  static QString toolTipFor(int index, bool locked);
  // Applies the tooltips of the current lock state to the buttons.
  void updateToolTips();

  // Button 5 as the exit sequence runs it: showRecordReport false keeps a
  // record save's closing report to itself.
  void saveForExit(bool showRecordReport);

 private:
  bool passGate(ProtectedAction action);
  void toggleLock();
  void unlock();
  void lock();
  void newItem();
  void popInsertionModeMenu();
  void save(bool showRecordReport = true);

  MainWindow& main_;
};

}  // namespace mh
