#pragma once
// The commands of the main toolbar. Besides its buttons the designer's canvas
// runs two of them as the buttons do (a right click locks or unlocks, a
// double click adds a block); each command's button, texts, pictures, gate
// and handler are one entry of the main window's ToolbarDispatcher::entries().
namespace mh {

enum class ToolbarCommand {
  BillTypeWizard,  // the bill-type wizard behind its gate
  Lock,            // locks the open bill type, or unlocks it for the designer
  New,             // a new record when locked, a new block when unlocked
  InsertionMode,   // the menu of the ways a record or block is added
  Save,            // the record when locked, the template when unlocked
  SaveOptions,     // the menu of save options
  Calibration,     // the printer calibration wizard
  Print,           // preview and print of the shown record
  Tools,           // the tools panel
  Help,            // help and version notes
};

}  // namespace mh
