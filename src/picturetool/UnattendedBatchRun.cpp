// The run with the batch conversion's own dialogs: apart from
// UnattendedRun.cpp, so the unattended program converts a single picture
// without linking the batch (which opens its report in the desktop's viewer).
#include "UnattendedRun.h"

namespace mh::snapscale {

namespace {
// A batch host that only answers the size mode: no progress is shown.
class ModeOnlyHost : public BatchHost {
 public:
  explicit ModeOnlyHost(const BatchConverter::ModeAsker& askMode) : askMode_(askMode) {}
  std::optional<BatchSizeMode> askMode(const QString& caption) override {
    return askMode_ ? askMode_(caption) : std::nullopt;
  }
  bool progress(int, int, const QString&) override { return true; }
  void ended(const BatchOutcome&) override {}

 private:
  const BatchConverter::ModeAsker& askMode_;
};
}  // namespace

int UnattendedRun::run(PictureEngine& engine, const QStringList& arguments, const BatchConverter::ModeAsker& askMode,
                       const QString& settingsFolder) {
  return run(engine, arguments,
             BatchStarter([&engine, &askMode](const QString& folder, const QList<BatchEntry>& entries,
                                              const ConversionSettings& settings) {
               ModeOnlyHost host(askMode);
               return BatchConverter::start(engine, folder, entries, settings, host, true);
             }),
             settingsFolder);
}

}  // namespace mh::snapscale
