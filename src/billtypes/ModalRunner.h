#pragma once
// Whoever runs the bill-type wizard's dialogs modally in place of their own
// exec: tests put one in to drive each dialog instead of waiting on a window.
class QDialog;

namespace mh::billtypes {

class ModalRunner {
 public:
  virtual ~ModalRunner() = default;

  // Shows the prepared dialog and returns once it is done with.
  virtual void runModal(QDialog& dialog) = 0;

 protected:
  ModalRunner() = default;
  ModalRunner(const ModalRunner&) = default;
  ModalRunner& operator=(const ModalRunner&) = default;
};

}  // namespace mh::billtypes
