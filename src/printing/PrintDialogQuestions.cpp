// What the print dialog's print button asks in the main program: the operator's right, through the program's gate, and
// the page numbers, whose entry is kept from one print to the next while it starts a number.
#include "PrintDialogQuestions.h"

#include "PageNumberDialog.h"

namespace mh::printing {

PrintDialogQuestions::PrintDialogQuestions(PermissionGate& gate, QWidget* window) : gate_(gate), window_(window) {}

PrintDialogQuestions::~PrintDialogQuestions() = default;

bool PrintDialogQuestions::allows(ProtectedAction action) { return gate_.checkPermission(action); }

QString PrintDialogQuestions::askPageNumber() {
  // The print dialog steps aside: the question comes on its own.
  if (printDialog_) printDialog_->hide();
  if (!pages_) pages_ = std::make_unique<PageNumberController>();
  PageNumberDialog dialog(*pages_, window_);
  dialog.exec();
  const QString answer = pages_->startPageNo();
  // Without page numbers the dialog starts afresh next time; with them it
  // keeps the box ticked and the start number typed.
  if (answer.isEmpty()) pages_.reset();
  return answer;
}

}  // namespace mh::printing
