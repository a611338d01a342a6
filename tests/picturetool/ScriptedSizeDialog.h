#pragma once
// The batch dialog as a test answers it: what the user does in it, run in
// place of its modal showing.
#include <functional>

#include "BatchSizeDialogRunner.h"

namespace testpics {

class ScriptedSizeDialog : public mh::snapscale::BatchSizeDialogRunner {
 public:
  using Act = std::function<void(mh::snapscale::BatchSizeDialog& dialog)>;
  explicit ScriptedSizeDialog(Act act) : act_(std::move(act)) {}
  void runModal(mh::snapscale::BatchSizeDialog& dialog) override { act_(dialog); }

 private:
  Act act_;
};

}  // namespace testpics
