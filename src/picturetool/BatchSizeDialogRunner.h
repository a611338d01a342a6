#pragma once
// Whoever shows the batch dialog in place of its own modal exec, returning
// once it is hidden again: the unattended run without a screen, and tests
// that fill the boxes and press the buttons.
namespace mh::snapscale {

class BatchSizeDialog;

class BatchSizeDialogRunner {
 public:
  virtual ~BatchSizeDialogRunner() = default;

  virtual void runModal(BatchSizeDialog& dialog) = 0;

 protected:
  BatchSizeDialogRunner() = default;
  BatchSizeDialogRunner(const BatchSizeDialogRunner&) = default;
  BatchSizeDialogRunner& operator=(const BatchSizeDialogRunner&) = default;
};

}  // namespace mh::snapscale
