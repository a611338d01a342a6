#pragma once
// What the main window's toolbar asks of printing. Printing reads the record
// record entry shows, which is made after the window, so the window is
// handed it (MainWindow::setPrintCommands) rather than making it.

namespace mh {

class PrintCommands {
 public:
  virtual ~PrintCommands() = default;

  // The toolbar's print command (after its gate): the shown record, interactively
  // (the print dialog chooses the copies; printing shows the outcome).
  virtual void printShownRecord() = 0;
  // The toolbar's calibration command.
  virtual void showCalibrationWizard() = 0;
};

}  // namespace mh
