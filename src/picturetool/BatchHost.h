#pragma once
// What a batch conversion asks of the one who started it: the size mode,
// leave to go on before each entry, and word that the run is over. The batch
// dialogs are the window's and the unattended folder run's host.
#include <QString>
#include <optional>

#include "BatchOutcome.h"
#include "ResizeGeometry.h"

namespace mh::snapscale {

class BatchHost {
 public:
  virtual ~BatchHost() = default;

  // The size mode, given the caption "即将对N个文件进行批量转换"; nullopt when
  // the user gave up.
  virtual std::optional<BatchSizeMode> askMode(const QString& caption) = 0;
  // Before each entry is taken up: its position (1-based, ticked or not), the
  // number of entries and its name. The host shows the progress and lets
  // pending events run; false cancels the batch.
  virtual bool progress(int position, int count, const QString& name) = 0;
  // Once the batch has run and before its ending shows anything: the window
  // takes its progress and size dialogs down here.
  virtual void ended(const BatchOutcome& outcome) = 0;
};

}  // namespace mh::snapscale
