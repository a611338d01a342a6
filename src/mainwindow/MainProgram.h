#pragma once
// The main program composed around its window: record entry and its toolbar,
// printing and reports wired to the window's controls. The program's start
// and the start-up benchmark build exactly this.
//
// The start-up login is asked before the window is built: the password's
// check is slow on purpose, and building and filling the window take about
// as long, so they are done meanwhile.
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

  // The window; there is one once start() returned true.
  MainWindow& window() { return *window_; }

  // The start-up login, then the window built, filled and shown; false when
  // the program is to end instead (the login was cancelled, or the
  // operators could not be read), the window never shown.
  bool start();

 private:
  // Builds the window and composes the program around it.
  void compose(std::unique_ptr<PicturePrefetch> startupPictures);

  // The bill type open in the window, shared by the designer, record entry
  // and printing.
  OpenBill openBill_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<printing::PrintingSession> printing_;
  std::unique_ptr<PrintCommands> printCommands_;
  std::unique_ptr<reports::ReportHost> reportHost_;
  std::unique_ptr<reports::ReportSession> reports_;
};

}  // namespace mh
