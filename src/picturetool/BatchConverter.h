#pragma once
// The batch conversion: every ticked file of the batch list is resized by one
// size mode and saved, in the output format of the moment, into the folder
// "(Converted <format> Pic)" inside the source folder. Files that fail are
// listed in the report 转换报告.ini there; the run ends with a summary.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "BatchFileList.h"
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

  struct Outcome;
  // Called once the batch has run and before its ending shows anything: the
  // window takes its progress and size dialogs down here.
  using EndHook = std::function<void(const Outcome& outcome)>;

  struct Outcome {
    int ticked = 0;
    int converted = 0;
    qint64 bytesBefore = 0;
    qint64 bytesAfter = 0;
    qint64 seconds = 0;
    bool cancelled = false;
    bool allFailed = false;     // the last entry was unreadable and nothing was converted
    bool writeFailed = false;   // the output folder could not be made or written: the batch stopped there
    QString writeError;         // why, for the message
    QString outputFolder;       // ends in "/"
    QString reportFile;
    bool reportWritten = false;
    QStringList failed;         // names listed under 转换失败详单
    QStringList renamed;        // "source 另存为 output" for names taken twice
    QString summary;
  };

  // The source folder followed by "(Converted " + format + " Pic)/".
  static QString outputFolder(const QString& sourceFolder, const QString& format);

  // The batch button: refuses an empty list or a list with nothing ticked,
  // asks for the size mode, runs the batch and ends it with its summary.
  // Returns what the batch did; nullopt when it never ran.
  static std::optional<Outcome> start(const QString& sourceFolder, const QList<BatchEntry>& entries, const ModeAsker& askMode,
                    const ProgressHook& progress = {}, const EndHook& ended = {});

  // The batch itself, without any box: gOutputFormat ("" becomes "JPG"),
  // the fill switch, fill colour and quality in force.
  static Outcome run(const QString& sourceFolder, const QList<BatchEntry>& entries, const BatchSizeMode& mode,
                     const ProgressHook& progress = {});

  // The ending: the report opens when not every ticked file was converted,
  // else the summary is shown; interactively the user is then offered the
  // output folder. A batch stopped by an output folder that cannot be
  // written ends with one message naming that folder.
  static void finish(const Outcome& outcome);
};

}  // namespace mh::snapscale
