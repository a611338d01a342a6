// The run with the batch conversion's own dialogs: apart from
// UnattendedRun.cpp, so the unattended program converts a single picture
// without linking the batch (which opens its report in the desktop's viewer).
#include "UnattendedRun.h"

namespace mh::snapscale {

int UnattendedRun::run(const QStringList& arguments, const BatchConverter::ModeAsker& askMode) {
  return run(arguments, BatchStarter([&askMode](const QString& folder, const QList<BatchEntry>& entries) {
               return BatchConverter::start(folder, entries, askMode);
             }));
}

}  // namespace mh::snapscale
