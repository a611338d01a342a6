#pragma once
// The batch dialog of an unattended run without a screen: nobody could
// choose a size mode in it, so it is never shown and the folder is left
// alone, with one line on standard error saying so.
#include <cstdio>

#include "BatchSizeDialogRunner.h"

namespace mh::snapscale {

class NoScreenBatchSizeDialog : public BatchSizeDialogRunner {
 public:
  void runModal(BatchSizeDialog&) override {
    std::fputs("snapscale: no display for the batch dialog; nothing converted\n", stderr);
  }
};

}  // namespace mh::snapscale
