// Makes the organisation's logo skin/CORP_LOGO.jpg (80 x 54 pixels) from a chosen picture with the picture tool's
// command line.
#include "LogoScaler.h"

#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTimer>

#include "platform/Dialogs.h"
#include "platform/PathRules.h"

namespace mh::admin {

QString LogoScaler::logoPath() { return paths::inProgramFolder(QStringLiteral("skin/CORP_LOGO.jpg")); }

QString LogoScaler::toolPath() { return paths::inProgramFolder(QStringLiteral("tools/snapscale")); }

QString LogoScaler::workPath() { return paths::inProgramFolder(QStringLiteral("skin/CORP_LOGO_new.jpg")); }

// The tool names its output after its source: the path up to the last ".",
// the size in parentheses and ".JPG".
QString LogoScaler::outputPath() { return paths::inProgramFolder(QStringLiteral("skin/CORP_LOGO_new(80x54).JPG")); }

void LogoScaler::removeLeftovers() {
  QFile::remove(workPath());
  QFile::remove(outputPath());
}

bool LogoScaler::make(const QString& picture) {
  removeLeftovers();
  if (!QFile::copy(picture, workPath())) {
    dialogs().warn(QStringLiteral("源图复制失败！"));
    return false;
  }
  const QFileInfo tool(toolPath());
  if (!tool.isFile() || !tool.isExecutable()) {
    removeLeftovers();
    dialogs().error(QStringLiteral("图片批改工具丢失！"));
    return false;
  }

  QProcess process;
  process.setProgram(tool.absoluteFilePath());
  process.setArguments({QLatin1Char('"') + workPath() + QLatin1Char('"'), Switches()});
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Nothing is read from the tool; a pipe would keep anything it started
  // waited for after it was stopped.
  process.setStandardOutputFile(QProcess::nullDevice());
  // The tool and whatever it starts form a group of their own, stopped
  // together when the time is up.
  process.setChildProcessModifier([] { ::setpgid(0, 0); });
  QEventLoop wait;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &wait, [&wait](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) wait.quit();
  });
  process.start();
  limit.start(timeoutMs);
  if (process.state() != QProcess::NotRunning) wait.exec(QEventLoop::ExcludeUserInputEvents);

  QString failure;
  if (process.state() != QProcess::NotRunning) {
    if (const qint64 pid = process.processId(); pid > 0) ::kill(-pid_t(pid), SIGKILL);
    process.kill();
    process.waitForFinished(3000);
    failure = QStringLiteral("图片批改工具没有在%1秒内完成LOGO的缩放").arg(timeoutMs / 1000);
  } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    failure = QStringLiteral("图片批改工具没能缩放这张图片");
  } else {
    QImageReader output(outputPath());
    if (!QFileInfo(outputPath()).isFile() || !output.canRead()) failure = QStringLiteral("图片批改工具没有生成LOGO");
  }
  if (!failure.isEmpty()) {
    removeLeftovers();
    dialogs().warn(failure + QStringLiteral("，原来的LOGO保持不变。"));
    return false;
  }
  // One rename puts the finished logo in place of the old one.
  if (::rename(QFile::encodeName(outputPath()).constData(), QFile::encodeName(logoPath()).constData()) != 0) {
    removeLeftovers();
    dialogs().warn(QStringLiteral("无法替换LOGO文件，原来的LOGO保持不变。"));
    return false;
  }
  QFile::remove(workPath());
  return true;
}

}  // namespace mh::admin
