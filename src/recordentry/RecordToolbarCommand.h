#pragma once
// The commands of the record toolbar above the record grid, and which button
// runs which, from left to right: the one place the buttons' positions are
// written down (the buttons' object names recordToolbarButtons(0..11) count
// the same way).
#include <array>

namespace mh {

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

inline constexpr std::array<RecordToolbarCommand, 12> kRecordToolbarOrder = {
    RecordToolbarCommand::First,      RecordToolbarCommand::Previous,         RecordToolbarCommand::Next,
    RecordToolbarCommand::Last,       RecordToolbarCommand::NewRecord,        RecordToolbarCommand::RemoveDuplicates,
    RecordToolbarCommand::Delete,     RecordToolbarCommand::Export,           RecordToolbarCommand::Import,
    RecordToolbarCommand::BatchPrint, RecordToolbarCommand::Condition,        RecordToolbarCommand::SavedReports};

// The command's place in the row, from 0 (the leftmost button).
constexpr int RecordToolbarIndex(RecordToolbarCommand command) {
  for (int i = 0; i < int(kRecordToolbarOrder.size()); ++i)
    if (kRecordToolbarOrder[i] == command) return i;
  return -1;
}

}  // namespace mh
