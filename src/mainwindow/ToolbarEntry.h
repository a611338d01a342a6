#pragma once
// Which command each button of the main toolbar runs, from left to right:
// the one place the buttons' positions are written down. The buttons' object
// names toolbarButtons(1..10) count the same way.
#include <array>

#include "common/ToolbarCommand.h"

namespace mh {

inline constexpr std::array<ToolbarCommand, 10> kToolbarOrder = {
    ToolbarCommand::BillTypeWizard, ToolbarCommand::Lock,        ToolbarCommand::New,
    ToolbarCommand::InsertionMode,  ToolbarCommand::Save,        ToolbarCommand::SaveOptions,
    ToolbarCommand::Calibration,    ToolbarCommand::Print,       ToolbarCommand::Tools,
    ToolbarCommand::Help};

// The command's place in the row, from 0 (the leftmost button).
constexpr int ToolbarIndex(ToolbarCommand command) {
  for (int i = 0; i < int(kToolbarOrder.size()); ++i)
    if (kToolbarOrder[i] == command) return i;
  return -1;
}

}  // namespace mh
