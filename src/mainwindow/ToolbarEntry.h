#pragma once
// One command of the main toolbar as its button shows and runs it: the
// button's name, the command's caption and tooltips, the skin pictures, the
// gate it passes and the dispatcher's handler, all in one entry.
// ToolbarDispatcher::entries() holds the ten entries in the order of the
// buttons from left to right; the button row, the tooltips, the pictures and
// the dispatcher all read that one row.
#include <cstddef>
#include <optional>

#include "common/ProtectedAction.h"
#include "common/ToolbarCommand.h"

namespace mh {

class ToolbarDispatcher;

// The skin pictures (in the skin's AN folder) of a button; nullptr = none.
struct ToolbarPictures {
  const char* atStart;   // the picture start-up gives the button
  const char* locked;    // the pictures of the two states, for a button
  const char* unlocked;  // whose picture follows the lock state
};

struct ToolbarEntry {
  ToolbarCommand command;
  const char* buttonName;       // the button's object name
  const char* caption;          // what the command is called (the button's accessible name)
  const char* toolTip;          // in the locked state
  const char* unlockedToolTip;  // in the unlocked state; nullptr = the same as locked
  ToolbarPictures pictures;
  std::optional<ProtectedAction> gate;  // passed before the handler runs; a refusal ends the command
  void (ToolbarDispatcher::*run)();
};

inline constexpr std::size_t kToolbarButtonCount = 10;

}  // namespace mh
