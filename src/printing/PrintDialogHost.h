#pragma once
// What the print dialog's print button asks of the program around it: the
// operator's right to print, and the page-number question.
#include <QString>

#include "common/ProtectedAction.h"

namespace mh::printing {

class PrintDialogHost {
 public:
  virtual ~PrintDialogHost() = default;

  // Whether the operator may do action (the program asks for the right as
  // its toolbar does).
  virtual bool allows(ProtectedAction action) = 0;
  // Shows the page-number dialog; returns the start page number ("" = none).
  virtual QString askPageNumber() = 0;
};

}  // namespace mh::printing
