// The batch conversion: every ticked file of the batch list is resized by one size mode and saved, in the output
// format of the moment, into the folder "(Converted <format> Pic)" inside the source folder.
#include "BatchConverter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <future>
#include <vector>

#include "NumberText.h"
#include "OutputNames.h"
#include "PictureEngine.h"
#include "ShellOpener.h"
#include "ToolTitles.h"
#include "common/IniSettings.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

namespace {

const QString kFailedSection = QStringLiteral("转换失败详单");
const QString kRenamedSection = QStringLiteral("重名另存");
const QString kSummarySection = QStringLiteral("小结");

QString withSeparator(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString toolFileTitle() { return QString::fromUtf8(kToolFileTitle); }

// The batch names an output by its source name and the format word.
class BatchNameRules : public OutputNameRules {
 public:
  BatchNameRules(const PictureEngine& engine, const QString& sourceFolder, const QString& format)
      : engine_(engine), sourceFolder_(sourceFolder), format_(format) {}
  QString naturalName(const QString& name) const override {
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    return dot < 0 ? QString() : name.left(dot + 1) + format_;
  }
  bool isPicture(const QString& name) const override { return engine_.check(sourceFolder_ + name).ok(); }

 private:
  const PictureEngine& engine_;
  const QString& sourceFolder_;
  const QString& format_;
};

// The output names of the list's entries: each name up to and including its
// last "." and the format word. Entries whose outputs would share a name get
// "_2", "_3" ... in list order, ticked or not, so no output ever replaces the
// output of another file, in this batch or an earlier one.
QStringList outputNamesFor(const PictureEngine& engine, const QString& sourceFolder, const QList<BatchEntry>& entries,
                           const QString& format) {
  QStringList names;
  for (const BatchEntry& e : entries) names << e.name;
  return OutputNames::assign(names, BatchNameRules(engine, sourceFolder, format));
}

}  // namespace

QString BatchConverter::outputFolder(const QString& sourceFolder, const QString& format) {
  return withSeparator(sourceFolder) + QStringLiteral("(Converted ") + format + QStringLiteral(" Pic)/");
}

std::optional<BatchOutcome> BatchConverter::start(const PictureEngine& engine, const QString& sourceFolder,
                                                  const QList<BatchEntry>& entries, const ConversionSettings& settings,
                                                  BatchHost& host, bool unattended) {
  if (entries.isEmpty()) {
    dialogs().message(QStringLiteral("这个目录下没有可转换的文件\r\n\r\n") + sourceFolder, toolFileTitle(),
                      Dialogs::Icon::Warning);
    return std::nullopt;
  }
  int ticked = 0;
  for (const BatchEntry& e : entries) ticked += e.ticked ? 1 : 0;
  if (ticked == 0) {
    dialogs().message(QStringLiteral("还没选择这个目录下待转换的文件～～\r\n\r\n") + sourceFolder, toolFileTitle(),
                      Dialogs::Icon::Information);
    return std::nullopt;
  }
  const auto mode = host.askMode(QStringLiteral("即将对%1个文件进行批量转换").arg(ticked));
  if (!mode) return std::nullopt;
  const BatchOutcome outcome =
      run(engine, sourceFolder, entries, *mode, settings,
          [&host](int position, int count, const QString& name) { return host.progress(position, count, name); });
  host.ended(outcome);
  finish(outcome, unattended);
  return outcome;
}

BatchOutcome BatchConverter::run(const PictureEngine& engine, const QString& sourceFolder,
                                 const QList<BatchEntry>& entries, const BatchSizeMode& mode,
                                 const ConversionSettings& settings, const ProgressHook& progress) {
  BatchOutcome out;
  const QString format = formatWord(settings.format);
  const QString source = withSeparator(sourceFolder);
  out.outputFolder = outputFolder(source, format);
  out.reportFile = out.outputFolder + QStringLiteral("转换报告.ini");
  if (QFile::exists(out.reportFile)) QFile::remove(out.reportFile);
  for (const BatchEntry& e : entries) out.ticked += e.ticked ? 1 : 0;

  auto report = [&](const QString& section, int position, const QString& value) {
    if (!QDir().mkpath(out.outputFolder)) return;
    WriteIniValue(section, QStringLiteral("F") + QString::number(position), value, out.reportFile);
  };

  // Decoding, scaling and encoding run ahead on worker threads, a few
  // entries at a time; everything the user sees or the disk keeps (progress,
  // cancelling, removing old outputs, writing, the report) still happens here,
  // entry after entry in list order.
  const int threadsBefore = PictureEngine::setThreadsPerPicture(1);
  const int count = int(entries.size());
  const QRgb fill = engine.fillRgb(settings.fillColour);
  const bool fillEdges = settings.fillEdges;
  const QString quality = settings.qualityText;
  std::vector<std::future<QByteArray>> work(static_cast<size_t>(count));
  const int ahead = std::max(2, QThread::idealThreadCount());
  int launched = 0;
  auto launchUpTo = [&](int last) {
    for (; launched < std::min(last, count); ++launched) {
      const BatchEntry& e = entries[launched];
      if (!e.ticked || !e.name.contains(QLatin1Char('.'))) continue;
      work[size_t(launched)] = std::async(std::launch::async, [=, &engine, path = source + e.name] {
        return PictureEngine::encode(engine.resizeByBatchMode(path, mode, fillEdges, fill), format, quality);
      });
    }
  };

  const QStringList outputNames = outputNamesFor(engine, source, entries, format);
  // The positions of the entries of out.renamed.
  QList<int> renamedAt;
  const QDateTime startTime = QDateTime::currentDateTime();
  for (int j = 1; j <= count; ++j) {
    launchUpTo(j - 1 + ahead);
    const BatchEntry& entry = entries[j - 1];
    if (progress && !progress(j, count, entry.name)) {
      out.cancelled = true;
      break;
    }
    if (!entry.ticked || !entry.name.contains(QLatin1Char('.'))) continue;
    const QString path = source + entry.name;
    const QFileInfo info(path);
    if (!info.isFile() || !QFile(path).open(QIODevice::ReadOnly)) {
      // A file that went away or cannot be read is the one failure the
      // report names; it comes into being for it.
      report(kFailedSection, j, entry.name);
      out.failed << entry.name;
      if (j == count && out.converted == 0) out.allFailed = true;
      continue;
    }
    out.bytesBefore += info.size();
    if (!QDir().mkpath(out.outputFolder)) {
      // Every later picture would fail the same way: the batch stops here.
      out.writeFailed = true;
      out.writeError = QStringLiteral("无法建立目录");
      break;
    }
    const QString outName = outputNames[j - 1];
    if (outName.isEmpty()) {
      // No picture, and its output name belongs to a picture of the list:
      // that file's output is not touched. Counted as failed.
      if (work[size_t(j - 1)].valid()) work[size_t(j - 1)].wait();
      continue;
    }
    const QString natural = entry.name.left(entry.name.lastIndexOf(QLatin1Char('.')) + 1) + format;
    if (outName != natural) {
      out.renamed << entry.name + QStringLiteral(" 另存为 ") + outName;
      renamedAt << j;
    }
    const QString target = out.outputFolder + outName;
    // An old output is removed before the new one is written, and is never
    // counted as new.
    QString why;
    const auto status = PictureEngine::writeEncoded(work[size_t(j - 1)].get(), target, &why);
    if (status == PictureEngine::SaveStatus::Written) {
      ++out.converted;
      out.bytesAfter += QFileInfo(target).size();
    } else if (status == PictureEngine::SaveStatus::WriteFailed) {
      // A folder that takes no file takes none of the others either.
      out.writeFailed = true;
      out.writeError = why;
      break;
    }
    // Not a picture, damaged, or not writable: no output, counted as failed
    // in the summary.
  }
  for (auto& w : work)  // entries left behind by a cancel
    if (w.valid()) w.wait();
  if (threadsBefore > 0) PictureEngine::setThreadsPerPicture(threadsBefore);
  out.seconds = startTime.secsTo(QDateTime::currentDateTime());

  const int n = out.ticked, c = out.converted;
  const QString counts = QStringLiteral("共%1个文件，成功转换%2个，失败%3个").arg(n).arg(c).arg(n - c);
  if (out.allFailed) {
    out.summary = counts + QStringLiteral("，转换前：") + NumberText::kilobytes(out.bytesBefore) +
                  QStringLiteral("K --> 转换后：0K，未保存");
  } else {
    const QString rate = out.bytesBefore > 0 ? QString::number(out.bytesAfter * 100 / out.bytesBefore)
                                             : QStringLiteral("--");
    out.summary = QStringList{
        counts,
        QStringLiteral("压缩率：") + rate + QStringLiteral("%，压缩质量：") + quality,
        QStringLiteral("转换前：") + NumberText::kilobytes(out.bytesBefore) + QStringLiteral("K --> 转换后：") +
            NumberText::kilobytes(out.bytesAfter) + QStringLiteral("K"),
        QStringLiteral("耗  时：") + QString::number(out.seconds) + QStringLiteral("秒。"),
        QStringLiteral("保存于：") + out.outputFolder,
    }.join(QStringLiteral("\r\n"));
  }
  out.reportWritten = QFile::exists(out.reportFile);
  if (out.reportWritten) {
    // A report that is written anyway also says which outputs were saved
    // under another name.
    for (qsizetype i = 0; i < out.renamed.size(); ++i) report(kRenamedSection, renamedAt[i], out.renamed[i]);
    WriteIniValue(kSummarySection, QStringLiteral("信息"), out.summary, out.reportFile);
    WriteIniValue(kSummarySection, QStringLiteral("报告文件地址"), out.outputFolder, out.reportFile);
  }
  return out;
}

void BatchConverter::finish(const BatchOutcome& out, bool unattended) {
  if (out.writeFailed) {
    dialogs().message(QStringLiteral("无法在以下目录中保存转换结果，批量转换已停止：\r\n\r\n") + out.outputFolder +
                          QStringLiteral("\r\n\r\n") + out.writeError,
                      toolFileTitle(), Dialogs::Icon::Critical);
    return;
  }
  if (out.allFailed) {
    if (out.reportWritten) ShellOpener::open(out.reportFile);
    return;
  }
  if (out.converted != out.ticked) {
    if (out.reportWritten) ShellOpener::open(out.reportFile);
  } else {
    dialogs().message(out.summary, QString::fromUtf8(kToolTitle), Dialogs::Icon::Information);
  }
  if (unattended) return;
  if (dialogs().message(out.summary + QStringLiteral("\r\n\r\n是否转到该目录？\r\n"), toolFileTitle(),
                        Dialogs::Icon::Question, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes)
    ShellOpener::open(out.outputFolder);
}

}  // namespace mh::snapscale
