#pragma once
// The commands of the main toolbar: the bill-type wizard, the lock toggle,
// new record or block, the insertion-mode menu, save, the save options,
// calibration, preview and print, tools and help. The designer's canvas,
// the record toolbar and the exit sequence run the same commands by name.
#include <QString>
#include <array>

#include "ToolbarEntry.h"

namespace mh {

class ToolbarHost;

class ToolbarDispatcher {
 public:
  explicit ToolbarDispatcher(ToolbarHost& window) : window_(window) {}

  // The toolbar's commands, one entry each, in the order of the buttons
  // from left to right.
  static const std::array<ToolbarEntry, kToolbarButtonCount>& entries();
  static const ToolbarEntry& entryOf(ToolbarCommand command);
  // The command's place in the row, from 0 (the leftmost button).
  static std::size_t placeOf(ToolbarCommand command);

  // Runs command as its button does: its gate, then its handler; an error
  // it throws is shown, not passed on.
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
  // The handlers of the entries; the gates are the entries' own.
  void showBillTypeWizard();
  void toggleLock();
  void newItem();
  void popInsertionModeMenu();
  void save();
  void showSaveOptions();
  void showCalibrationWizard();
  void print();
  void showTools();
  void showHelp();

  void unlock();
  void lock();
  // The pictures of the buttons that follow the lock state.
  void showLockStatePictures(bool locked);
  void saveRecordOrTemplate(bool showRecordReport);

  ToolbarHost& window_;
};

}  // namespace mh
