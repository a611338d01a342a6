#pragma once
// Printing as the main program runs it: the print routine with its real
// dialogs (print dialog and preview, page numbers), the batch print and the
// calibration wizard, with what must outlive one dialog (the page-number
// entry, the wizard's steps). main.cpp makes one and hands it to the main
// window's toolbar and the record toolbar.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "CalibrationWizard.h"
#include "PageNumberController.h"
#include "PrintDialogHost.h"
#include "PrintRoutine.h"
#include "PrintSources.h"

class QWidget;

namespace mh::printing {

class PrintingSession : private PrintDialogHost {
 public:
  // Asks for the operator's right to a protected action.
  using Gate = std::function<bool(ProtectedAction action)>;

  PrintingSession(OpenBill& bill, std::unique_ptr<PrintSources> sources, Gate gate, QWidget* window);
  ~PrintingSession() override;

  PrintRoutine& routine() { return routine_; }

  // Toolbar button 8 (after its gate): the shown record, interactively; the
  // routine's message, if any, is shown once it is done.
  PrintOutcome printBill(qint32 record, int copies);
  // The record toolbar's batch button: the gate "批量打印功能", the batch
  // dialog, every record of the range and the result sheet. recordRows is the
  // number of records in the grid; status shows progress in the status bar.
  void batchPrint(int recordRows, const std::function<void(const QString&)>& status = {});
  // Toolbar button 7.
  void showCalibrationWizard();

 private:
  bool showPrintDialog(const SheetContent& preview, PrintChoice& choice);
  bool allows(ProtectedAction action) override;
  QString askPageNumber() override;

  OpenBill& bill_;
  Gate gate_;
  QWidget* window_;
  std::unique_ptr<PrintSources> sources_;
  PrintRoutine routine_;
  std::unique_ptr<PageNumberController> pages_;
  CalibrationWizard calibrationWizard_;
  QPointer<QDialog> printDialog_;  // while shown
};

}  // namespace mh::printing
