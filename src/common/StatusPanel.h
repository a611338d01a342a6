#pragma once
// The six panels of the main window's status bar, left to right. What each
// shows depends on the state of the window:
//   panel       after start-up     bill type open    block focused
//   Current     greeting           greeting          current block, count
//   Paper       version            paper size
//   Background  web address        background
//   Position    tree counts        number control    edges
//   Mode        date               parts control     auto mode
//   Hint        user               statistic role    keyboard hint
namespace mh {

enum class StatusPanel { Current, Paper, Background, Position, Mode, Hint };

}  // namespace mh
