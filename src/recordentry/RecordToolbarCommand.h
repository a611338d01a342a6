#pragma once
// The commands of the record toolbar above the record grid, and the entry
// that holds each one as its button shows and runs it: the button's name,
// the command's caption and tooltip, the skin picture, the gate it passes and
// the toolbar's handler. RecordToolbar::entries() holds the twelve entries in
// the order of the buttons from left to right; the button row, the tooltips,
// the pictures and the toolbar's run() all read that one row.
#include <cstddef>
#include <optional>

#include "common/ProtectedAction.h"

namespace mh {

class RecordToolbar;

enum class RecordToolbarCommand {
  First,             // the first grid row
  Previous,          // the row above
  Next,              // the row below
  Last,              // the last grid row
  NewRecord,         // the main toolbar's new command
  RemoveDuplicates,  // removes repeated records
  Delete,            // deletes the selected record
  Export,            // the grid to a spreadsheet file
  Import,            // records from a spreadsheet file
  BatchPrint,        // the batch print
  Condition,         // the query condition
  SavedReports,      // the saved-report list, leading into the report wizard
};

struct RecordToolbarEntry {
  RecordToolbarCommand command;
  const char* buttonName;  // the button's object name
  const char* caption;     // what the command is called (the button's accessible name)
  const char* toolTip;
  const char* picture;     // the skin picture (in the skin's AN folder)
  std::optional<ProtectedAction> gate;  // passed before the handler runs; a refusal ends the command
  void (RecordToolbar::*run)();
};

inline constexpr std::size_t kRecordToolbarButtonCount = 12;

}  // namespace mh
