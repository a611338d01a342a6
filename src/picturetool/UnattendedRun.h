#pragma once
// A run of the tool driven by its command line: a picture is converted beside
// itself, a folder goes through the batch conversion; then the tool ends
// without showing its main window.
#include <QStringList>
#include <functional>

#include "BatchConverter.h"
#include "PictureEngine.h"

namespace mh::snapscale {

class UnattendedRun {
 public:
  // Runs the batch over a folder's entries (all ticked): the batch button's
  // work, with its dialogs. Returns what the batch did, nullopt when it never
  // ran (no file, no answer in the batch dialog).
  using BatchStarter = std::function<std::optional<BatchOutcome>(
      const QString& folder, const QList<BatchEntry>& entries, const ConversionSettings& settings)>;

  // Whether the command line converts one picture file and asks for no
  // result box (its switches end in "/r0", as other programs call the tool):
  // such a run needs no window and no box while it converts.
  static bool showsNoResult(const QStringList& arguments);

  // Reads the settings of settingsFolder ("" for the default folder), gives
  // engine their pixel limit, and runs the command line with them and its
  // own changes. askMode chooses
  // the batch size mode for a folder. Returns the process exit code: 0 when
  // the picture was converted or every ticked file of the folder was, 1 when
  // not (with one line on standard error saying what failed), 2 when the
  // switches could not be read.
  static int run(PictureEngine& engine, const QStringList& arguments, const BatchConverter::ModeAsker& askMode,
                 const QString& settingsFolder = {});
  // The same, a folder going to startBatch; without one (no screen for the
  // batch dialog) a folder is refused with a line saying why.
  static int run(PictureEngine& engine, const QStringList& arguments, const BatchStarter& startBatch,
                 const QString& settingsFolder = {});
};

}  // namespace mh::snapscale
