#pragma once
// The main program composed around its window: record entry and its toolbar,
// printing and reports wired to the window's controls. The program's start
// and the start-up benchmark build exactly this.
#include <memory>

#include "MainWindow.h"
#include "billmodel/OpenBill.h"

namespace mh {

namespace printing {
class PrintingSession;
}
namespace reports {
class ReportHost;
class ReportSession;
}

class MainProgram {
 public:
  MainProgram();
  ~MainProgram();
  MainProgram(const MainProgram&) = delete;
  MainProgram& operator=(const MainProgram&) = delete;

  MainWindow& window() { return window_; }

  // Loads the window (the login included) and shows it; false when the
  // program is to end instead (the login was cancelled).
  bool start();

 private:
  // The bill type open in the window, shared by the designer, record entry
  // and printing.
  OpenBill openBill_;
  MainWindow window_;
  std::unique_ptr<printing::PrintingSession> printing_;
  std::unique_ptr<PrintCommands> printCommands_;
  std::unique_ptr<reports::ReportHost> reportHost_;
  std::unique_ptr<reports::ReportSession> reports_;
};

}  // namespace mh
