#pragma once
// Record entry and its toolbar put on the main window: the window's grid,
// history list, canvas, blocks and buttons handed over, the window's
// commands connected to it, and the window asking it about the record typed.
#include "recordentry/RecordToolbar.h"

namespace mh {

class MainWindow;
class RecordEntry;

// Record entry lives as long as the window and goes before its controls. It
// follows the designer's opening of a bill type, so it is connected after
// the designer.
RecordEntry* ConnectRecordEntry(MainWindow& window);

// The record toolbar recordToolbarButtons(0..11) of the window, working with entry. Its
// batch-print and saved-report signals are for the caller to connect.
RecordToolbar* ConnectRecordToolbar(MainWindow& window, RecordEntry& entry,
                                    RecordToolbar::ConditionChooser chooseCondition);

}  // namespace mh
