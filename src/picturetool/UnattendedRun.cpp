// A run of the tool driven by its command line: a picture is converted beside itself, a folder goes through the batch
// conversion; then the tool ends without showing its main window.
#include "UnattendedRun.h"

#include <QFileInfo>
#include <cstdio>

#include "BatchFileList.h"
#include "CommandLine.h"
#include "SingleConversion.h"
#include "ToolSettings.h"
#include "ToolTitles.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"

namespace mh::snapscale {

namespace {
// One line on standard error, so a calling script or a user at a terminal
// can tell what failed; the boxes stay as the tool's rules show them.
void failureLine(const QString& why) {
  const QByteArray line = (QStringLiteral("snapscale: 转换失败：") + why + QLatin1Char('\n')).toLocal8Bit();
  std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
  std::fflush(stderr);
}
}  // namespace

bool UnattendedRun::showsNoResult(const QStringList& arguments) {
  const CommandLine line = CommandLine::split(arguments);
  return line.switches.toLower().endsWith(QLatin1String("/r0")) && QFileInfo(line.path).isFile();
}

int UnattendedRun::run(PictureEngine& engine, const QStringList& arguments, const BatchStarter& startBatch,
                       const QString& settingsFolder) {
  const ToolSettings settingsFile(settingsFolder);
  ConversionSettings settings = settingsFile.load();
  engine.setPixelLimit(settingsFile.pixelLimit());

  const CommandLine line = CommandLine::split(arguments);
  SizeBoxes boxes;
  CommandSizes sizes;
  bool reportResult = false;
  if (line.switches.isEmpty()) {
    reportResult = true;  // a lone path: converted at half size, result shown
  } else {
    const QString failure = CommandLine::parseCommandLine(line.switches, boxes, sizes, settings, reportResult);
    if (!failure.isEmpty()) {
      dialogs().message(failure, QStringLiteral("请注意"), Dialogs::Icon::Warning);
      return 2;
    }
  }
  if (line.path.isEmpty()) return 1;

  // Names are matched without regard to case, and "\" is taken as a
  // separator, when the path as given names nothing.
  QString path = line.path;
  if (!QFileInfo::exists(path)) path = paths::resolve(path);
  const QFileInfo info(path);

  if (info.isFile()) {
    const SingleConversion::Result result = SingleConversion::openAndConvert(engine, path, boxes, settings, sizes);
    if (!result.converted) {
      failureLine(result.failure);
      return 1;
    }
    if (reportResult) dialogs().message(result.resultText, QString::fromUtf8(kResultTitle), Dialogs::Icon::Information);
    return 0;
  }
  if (info.isDir()) {
    const QList<BatchEntry> entries = BatchFileList::fromFolder(path, QStringLiteral("*.*"), true);
    // Without a batch starter no one could choose the size mode.
    if (!startBatch && !entries.isEmpty()) {
      failureLine(QStringLiteral("没有可用的显示，无法在批量转换对话框中选择尺寸，文件夹中的文件都没有转换：") + path);
      return 1;
    }
    const auto outcome = startBatch ? startBatch(path, entries, settings) : std::nullopt;
    if (!outcome) {
      // The batch never ran: the folder holds no file, or the batch dialog
      // was closed without a size mode.
      failureLine((entries.isEmpty() ? QStringLiteral("文件夹中没有可转换的文件：")
                                     : QStringLiteral("批量转换对话框已取消，没有转换任何文件："))
                  + path);
      return 1;
    }
    if (outcome->writeFailed) {
      failureLine(QStringLiteral("无法写入 ") + outcome->outputFolder + QStringLiteral("：") + outcome->writeError);
      return 1;
    }
    if (outcome->converted != outcome->ticked) {
      failureLine(QStringLiteral("成功转换%1个，失败%2个：").arg(outcome->converted).arg(outcome->ticked - outcome->converted) +
                  path);
      return 1;
    }
    return 0;
  }
  // A pipe, a device or a link to one is there but is no picture; it is
  // never opened (a pipe would wait for a writer).
  if (info.exists()) {
    failureLine(QStringLiteral("不是图片文件（是管道或设备）：") + line.path);
    return 1;
  }
  failureLine(QStringLiteral("文件或目录不存在：") + line.path);
  return 1;
}

}  // namespace mh::snapscale
