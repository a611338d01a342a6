#include "UnattendedRun.h"

#include <QFileInfo>

#include "BatchFileList.h"
#include "CommandLine.h"
#include "SingleConversion.h"
#include "ToolGlobals.h"
#include "ToolSettings.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"

namespace mh::snapscale {

int UnattendedRun::run(const QStringList& arguments, const BatchConverter::ModeAsker& askMode) {
  return run(arguments, BatchStarter([&askMode](const QString& folder, const QList<BatchEntry>& entries) {
               BatchConverter::start(folder, entries, askMode);
             }));
}

int UnattendedRun::run(const QStringList& arguments, const BatchStarter& startBatch) {
  if (gSettingsFolder.isEmpty()) gSettingsFolder = ToolSettings::defaultFolder();
  ToolSettings::load();

  const CommandLine line = CommandLine::split(arguments);
  gCmdPicturePath = line.path;
  SizeBoxes boxes;
  bool reportResult = false;
  if (line.switches.isEmpty()) {
    reportResult = true;  // a lone path: converted at half size, result shown
  } else {
    const QString failure = CommandLine::ParseCommandLine(line.switches, boxes, reportResult);
    if (!failure.isEmpty()) {
      dialogs().message(failure, QStringLiteral("请注意"), Dialogs::Icon::Warning);
      return 2;
    }
  }
  if (gCmdPicturePath.isEmpty()) return 1;

  // Names are matched without regard to case, and "\" is taken as a
  // separator, when the path as given names nothing.
  QString path = gCmdPicturePath;
  if (!QFileInfo::exists(path)) path = paths::resolve(path);
  const QFileInfo info(path);

  if (info.isFile()) {
    const SingleConversion::Result result = SingleConversion::openAndConvert(path, boxes);
    if (!result.converted) return 1;
    if (reportResult) dialogs().message(result.resultText, QString::fromUtf8(kResultTitle), Dialogs::Icon::Information);
    return 0;
  }
  if (info.isDir()) {
    const QList<BatchEntry> entries = BatchFileList::fromFolder(path, QStringLiteral("*.*"), true);
    if (startBatch) startBatch(path, entries);
    return 0;
  }
  return 1;  // names neither a file nor a folder: nothing to do
}

}  // namespace mh::snapscale
