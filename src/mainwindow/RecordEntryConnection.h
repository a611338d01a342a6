#pragma once
// Record entry and its toolbar put on the main window: the window's grid,
// history list, canvas, blocks and buttons handed over, the window's
// commands connected to it, and the window asking it about the record typed.
#include <QString>
#include <functional>
#include <optional>

#include "records/RecordQuery.h"

class QWidget;

namespace mh {

class BillTemplate;
class MainWindow;
class RecordEntry;
class RecordToolbar;

// The condition dialog over the bill's record database, starting from
// current; nullopt = left without a new condition.
using ConditionChooser = std::function<std::optional<RecordQuery>(
    const BillTemplate& bill, const QString& recordDb, const RecordQuery& current, QWidget* parent)>;

// Record entry lives as long as the window and goes before its controls. It
// follows the designer's opening of a bill type, so it is connected after
// the designer.
RecordEntry* ConnectRecordEntry(MainWindow& window);

// The record toolbar recordToolbarButtons(0..11) of the window, working with entry. Its
// batch-print and saved-report signals are for the caller to connect.
RecordToolbar* ConnectRecordToolbar(MainWindow& window, RecordEntry& entry, ConditionChooser chooseCondition);

}  // namespace mh
