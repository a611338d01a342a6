#pragma once
// The handlers of the main toolbar's commands: the bill-type wizard, the
// lock toggle, new record or block, the insertion-mode menu, save, the save
// options, calibration, preview and print, tools and help. Made, it hands
// each command of the window's ToolbarCommands its handler; the commands
// are run by name there, never here.
#include <QString>
#include <array>

#include "ToolbarEntry.h"

namespace mh {

class ToolbarDispatcherHost;

class ToolbarDispatcher {
 public:
  // Hands window's commands their handlers (and the exit's save).
  explicit ToolbarDispatcher(ToolbarDispatcherHost& window);
  ToolbarDispatcher(const ToolbarDispatcher&) = delete;
  ToolbarDispatcher& operator=(const ToolbarDispatcher&) = delete;

  // The toolbar's commands, one entry each, in the order of the buttons
  // from left to right.
  static const std::array<ToolbarEntry, kToolbarButtonCount>& entries();
  static const ToolbarEntry& entryOf(ToolbarCommand command);
  // The command's place in the row, from 0 (the leftmost button).
  static std::size_t placeOf(ToolbarCommand command);

  // The tooltip of a command's button in a lock state.
  static QString toolTipFor(ToolbarCommand command, bool locked);

 private:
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
  void saveRecordOrTemplate(bool showRecordReport);
  // A new record prepared and not saved yet.
  bool newRecordPending() const;

  ToolbarDispatcherHost& window_;
};

}  // namespace mh
