#pragma once
// What the print dialog's print button asks in the main program: the
// operator's right, through the program's gate, and the page numbers, whose
// entry is kept from one print to the next while it starts a number.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

#include "PageNumberController.h"
#include "PrintDialogHost.h"
#include "common/PermissionGate.h"

class QWidget;

namespace mh::printing {

class PrintDialogQuestions final : public PrintDialogHost {
 public:
  // gate must outlive the questions.
  PrintDialogQuestions(PermissionGate& gate, QWidget* window);
  ~PrintDialogQuestions() override;

  // The print dialog on screen while its print button asks (null = none):
  // it steps aside for the page-number question.
  void setPrintDialog(QDialog* dialog) { printDialog_ = dialog; }

  bool allows(ProtectedAction action) override;
  QString askPageNumber() override;

 private:
  PermissionGate& gate_;
  QWidget* window_;
  std::unique_ptr<PageNumberController> pages_;
  QPointer<QDialog> printDialog_;
};

}  // namespace mh::printing
