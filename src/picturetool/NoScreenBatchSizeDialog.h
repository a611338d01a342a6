#pragma once
// The batch dialog of an unattended run without a screen: nobody could
// choose a size mode in it, so it is never shown and the folder is left
// alone; the run's own line on standard error says so.
#include "BatchSizeDialogRunner.h"

namespace mh::snapscale {

class NoScreenBatchSizeDialog : public BatchSizeDialogRunner {
 public:
  void runModal(BatchSizeDialog&) override {}
};

}  // namespace mh::snapscale
