#pragma once
// Printing as the main program runs it: the print routine with its real
// dialogs (print dialog and preview, page numbers), the batch print and the
// calibration wizard, with what must outlive one dialog (the page-number
// entry, the wizard's steps). main.cpp makes one and hands it to the main
// window's toolbar and the record toolbar. The session leads each print:
// it calls the routine and the dialogs, and none of them calls back.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "CalibrationWizard.h"
#include "PrintDialogQuestions.h"
#include "PrintRoutine.h"
#include "PrintSources.h"

class QWidget;

namespace mh::printing {

class PrintingSession {
 public:
  // gate must outlive the session.
  PrintingSession(OpenBill& bill, std::unique_ptr<PrintSources> sources, PermissionGate& gate, QWidget* window);
  ~PrintingSession();

  PrintRoutine& routine() { return routine_; }

  // The print button (after its gate): the record shown in the blocks,
  // after the print dialog; the routine's message, if any, is shown once it
  // is done.
  PrintOutcome printShownRecord();
  // The record toolbar's batch button: the gate "批量打印功能", the batch
  // dialog, every record of the range (asking first when the blocks hold
  // typing not saved, which loading the records drops) and the result sheet. recordRows is the
  // number of records in the grid; status shows progress in the status bar.
  void batchPrint(int recordRows, const std::function<void(const QString&)>& status = {});
  // The calibration button.
  void showCalibrationWizard();

 private:
  // The print dialog over a preview of sheet (the texts and photos about to
  // be printed); none = closed without printing.
  std::optional<PrintChoice> askPrintChoice(const SheetContent& sheet);

  OpenBill& bill_;
  QWidget* window_;
  std::unique_ptr<PrintSources> sources_;
  PrintRoutine routine_;
  PrintDialogQuestions questions_;
  CalibrationWizard calibrationWizard_;
};

}  // namespace mh::printing
