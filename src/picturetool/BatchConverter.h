#pragma once
// The batch conversion: every ticked file of the batch list is resized by one
// size mode and saved, in the output format of the moment, into the folder
// "(Converted <format> Pic)" inside the source folder. Sources that cannot be
// read are listed in the report 转换报告.ini there; the run ends with a
// summary, which counts every other failure.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "BatchFileList.h"
#include "BatchHost.h"
#include "BatchOutcome.h"
#include "ConversionSettings.h"
#include "PictureEngine.h"
#include "ResizeGeometry.h"

namespace mh::snapscale {

class BatchConverter {
 public:
  // Called before each entry is taken up: position (1-based, ticked or not),
  // the number of entries and the entry's name. The window shows the progress
  // and lets pending events run here; returning false cancels the batch.
  using ProgressHook = std::function<bool(int position, int count, const QString& name)>;

  // Asks for the size mode, given the caption "即将对N个文件进行批量转换";
  // nullopt when the user gave up.
  using ModeAsker = std::function<std::optional<BatchSizeMode>(const QString& caption)>;

  // The source folder followed by "(Converted " + format + " Pic)/".
  static QString outputFolder(const QString& sourceFolder, const QString& format);

  // The batch button: refuses an empty list or a list with nothing ticked,
  // asks host for the size mode, runs the batch and ends it with its summary.
  // Returns what the batch did; nullopt when it never ran.
  static std::optional<BatchOutcome> start(const PictureEngine& engine, const QString& sourceFolder,
                                           const QList<BatchEntry>& entries, const ConversionSettings& settings,
                                           BatchHost& host, bool unattended = false);

  // The batch itself, without any box, in the settings' format, fill and
  // quality.
  static BatchOutcome run(const PictureEngine& engine, const QString& sourceFolder, const QList<BatchEntry>& entries,
                          const BatchSizeMode& mode, const ConversionSettings& settings,
                          const ProgressHook& progress = {});

  // The ending: the report opens when not every ticked file was converted,
  // else the summary is shown; in the window the user is then offered the
  // output folder. A batch stopped by an output folder that cannot be
  // written ends with one message naming that folder.
  static void finish(const BatchOutcome& outcome, bool unattended = false);
};

}  // namespace mh::snapscale
