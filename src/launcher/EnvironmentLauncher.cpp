// What the launcher does, free of any window: sets the computer up once (components checked and logged,
// the computer marked in Set.ini [Evir]), then starts the main program.
#include "EnvironmentLauncher.h"

#include <dirent.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include "ComponentCheck.h"
#include "ComputerIdentifier.h"
#include "common/IniSettings.h"
#include "platform/Dialogs.h"
#include "platform/Gbk.h"
#include "platform/PathRules.h"
#include "platform/SystemErrorText.h"

namespace mh::launcher {
namespace {
const QString kSection = QStringLiteral("Evir");
const QString kMark = QStringLiteral("Y");

QString joined(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

void pumpEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// A wait that keeps the splash painted.
void waitMs(int ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}
}  // namespace

QString DefaultSystemFolder() { return QDir::homePath() + QStringLiteral("/.local/lib/mhpyt"); }

namespace {
// No progress shown; folders open in the desktop's file manager.
class DesktopHost : public LauncherHost {
 public:
  void showProgress(const QString&) override {}
  void openFolder(const QString& folder, bool) override { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }
};
}  // namespace

EnvironmentLauncher::EnvironmentLauncher(Settings settings, LauncherHost* host)
    : settings_(std::move(settings)), host_(host) {
  static DesktopHost desktop;
  if (!host_) host_ = &desktop;
  if (settings_.computerId.isEmpty()) settings_.computerId = ComputerIdentifier();
  if (settings_.systemFolder.isEmpty()) settings_.systemFolder = DefaultSystemFolder();
}

// The main program's own settings file, so the mark and the settings never part.
QString EnvironmentLauncher::markFile() const { return SetIniPath(); }
QString EnvironmentLauncher::dllFolder() const { return paths::inProgramFolder(QStringLiteral("DLL")); }
QString EnvironmentLauncher::logFile() const { return paths::inProgramFolder(QStringLiteral("DLL/dllRegsited.txt")); }

void EnvironmentLauncher::load() {
  components_.clear();
  dllUnreadable_ = false;
  const QString folder = dllFolder();
  const QFileInfo info(folder);
  if (!info.exists() && !info.isSymLink()) return;  // no DLL/: no components
  // An empty list would pass for a folder with no components; a folder that
  // cannot be listed must fail the set-up instead.
  DIR* listing = info.isDir() ? ::opendir(QFile::encodeName(folder).constData()) : nullptr;
  if (!listing) {
    dllUnreadable_ = true;
    return;
  }
  ::closedir(listing);
  // Without hidden and system entries, as the component list always was.
  components_ = QDir(folder).entryList(QDir::Files, QDir::Name);
}

void EnvironmentLauncher::progress(const QString& text) {
  host_->showProgress(text);
}

EnvironmentLauncher::Outcome EnvironmentLauncher::run() {
  if (ReadIniValue(kSection, settings_.computerId, markFile()) != kMark) {
    if (!SetUpEnvironment()) return Outcome::SetUpFailed;
  }
  return startMainProgram() ? Outcome::MainProgramStarted : Outcome::MainProgramNotStarted;
}

bool EnvironmentLauncher::SetUpEnvironment() {
  if (dllUnreadable_) {
    failSetUp(QStringLiteral("无法读取组件文件夹：\n") + dllFolder() +
              QStringLiteral("\n\n请让当前用户可以读取这个文件夹，然后重新运行《墨衡票印通》"));
    return false;
  }
  const QString system = settings_.systemFolder;
  // A folder that cannot be made shows up as a copy that fails below.
  QDir().mkpath(system);

  QStringList log;
  for (const QString& name : components_) {
    pumpEvents();
    const QString target = joined(system, name);
    QString tip;
    const bool copied = !QFileInfo::exists(target);
    if (!copied) {
      tip = QStringLiteral("检测") + name + QStringLiteral("通过！");
    } else {
      if (!QFile::copy(joined(dllFolder(), name), target) || !QFileInfo::exists(target)) {
        failurePath(name, target, system, true);
        return false;
      }
      tip = QStringLiteral("正在注册") + name + QStringLiteral("...");
    }
    // Only a component that passed its check counts as registered.
    const QString problem = CheckComponent(target);
    if (!problem.isEmpty()) {
      qWarning("%s: %s", qPrintable(target), qPrintable(problem));
      // A copy this run made goes again, so the next start copies afresh
      // instead of finding the unusable file already in place.
      if (copied) QFile::remove(target);
      failurePath(name, target, system, true, problem, copied);
      return false;
    }
    log << target + QStringLiteral(" 已注册");
    progress(tip);
  }

  // The database engine: the library the main program stores its data with,
  // as the system provides it, or else the copy delivered in DLL/.
  pumpEvents();
  const QString engine = settings_.engineLibrary;
  const QString systemEngine = LoadableLibraryPath(engine);
  if (!systemEngine.isEmpty()) {
    log << systemEngine + QStringLiteral(" 已注册");
    progress(QStringLiteral("已检测 ") + engine + QStringLiteral(" ..."));
  } else {
    const QString target = joined(system, engine);
    const bool copied = !QFileInfo::exists(target);
    if (copied) QFile::copy(paths::resolve(joined(dllFolder(), engine)), target);
    if (!QFileInfo::exists(target)) {
      failurePath(engine, target, system, false);
      return false;
    }
    const QString problem = CheckComponent(target);
    if (!problem.isEmpty()) {
      qWarning("%s: %s", qPrintable(target), qPrintable(problem));
      if (copied) QFile::remove(target);
      failurePath(engine, target, system, false, problem, copied);
      return false;
    }
    progress(QStringLiteral("正在注册 ") + engine + QStringLiteral(" ..."));
    log << target + QStringLiteral(" 已注册");
  }

  log << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  QString logProblem;
  if (!writeLog(log, logProblem)) {
    // Without its log the computer is not set up: the next start tries again.
    failSetUp(QStringLiteral("无法在组件文件夹中写入注册记录：\n") + logFile() + QStringLiteral("\n（") + logProblem +
              QStringLiteral("）\n\n请让当前用户可以写入文件夹 ") + dllFolder() +
              QStringLiteral("，然后重新运行《墨衡票印通》"));
    return false;
  }

  progress(QStringLiteral("环境注册完成。"));
  waitMs(settings_.finishWaitMs);
  WriteIniValue(kSection, settings_.computerId, kMark, markFile());
  return true;
}

bool EnvironmentLauncher::writeLog(const QStringList& lines, QString& problem) {
  // The log is written whole at the end, so a failed run never leaves a part
  // of one behind; the folder is made when the delivery had no DLL/.
  const QString path = logFile();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  bool ok = f.open(QIODevice::WriteOnly);
  for (int i = 0; ok && i < lines.size(); ++i) {
    const QByteArray bytes = gbk::encode(lines[i]) + "\r\n";
    ok = f.write(bytes) == bytes.size();
  }
  ok = ok && f.commit();
  if (!ok) {
    problem = SystemErrorText(errno);
    qWarning("%s: %s", qPrintable(path), qPrintable(problem));
  }
  return ok;
}

void EnvironmentLauncher::failSetUp(const QString& text) {
  // An older run's log would claim components this run could not register.
  QFile::remove(logFile());
  dialogs().warn(text, QStringLiteral("环境自动化注册失败"));
}

void EnvironmentLauncher::failurePath(const QString& name, const QString& target, const QString& targetFolder,
                                      bool minimized, const QString& problem, bool fromDll) {
  QFile::remove(logFile());
  const QString dll = dllFolder();
  if (QFileInfo(dll).isDir()) host_->openFolder(dll, true);
  const QString source = joined(dll, name);
  QString text;
  QFile delivered(source);
  if (problem.isEmpty() && delivered.exists() && !delivered.open(QIODevice::ReadOnly)) {
    // A copy by hand would fail the same way: the file itself is what the
    // user has to make readable.
    text = QStringLiteral("组件文件夹中的这个文件无法读取：\n") + source +
           QStringLiteral("\n\n请让当前用户可以读取这个文件，然后重新运行《墨衡票印通》");
  } else if (problem.isEmpty()) {
    text = QStringLiteral("请将这个文件手动复制一下，然后重新运行《墨衡票印通》\n\n从：") + source +
           QStringLiteral("\n到：") + target;
  } else if (fromDll) {
    // The copy was fresh, so the delivered file itself is unusable: copying
    // it by hand would fail the same way at every start.
    text = QStringLiteral("组件文件夹中的这个文件无法使用：\n") + source + QStringLiteral("\n\n原因：") + problem +
           QStringLiteral("\n\n请换上完好的文件，然后重新运行《墨衡票印通》");
  } else {
    text = QStringLiteral("已有的这个文件无法使用：\n") + target + QStringLiteral("\n\n原因：") + problem +
           QStringLiteral("\n\n请将这个文件手动复制一下，然后重新运行《墨衡票印通》\n\n从：") + source +
           QStringLiteral("\n到：") + target;
  }
  dialogs().warn(text, QStringLiteral("环境自动化注册失败"));
  host_->openFolder(targetFolder, minimized);
}

bool EnvironmentLauncher::startMainProgram() {
  const QString program = paths::inProgramFolder(QStringLiteral("MHPYT"));
  if (!QFileInfo(program).isFile()) {
    dialogs().warn(QStringLiteral("程序文件夹中找不到主程序 MHPYT，无法启动：\n") + program);
    return false;
  }
  QProcess process;
  process.setProgram(program);
  process.setWorkingDirectory(paths::programFolder());
  // The main program's loader finds the registered components here.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString inherited = env.value(QStringLiteral("LD_LIBRARY_PATH"));
  env.insert(QStringLiteral("LD_LIBRARY_PATH"),
             inherited.isEmpty() ? settings_.systemFolder : settings_.systemFolder + QLatin1Char(':') + inherited);
  process.setProcessEnvironment(env);
  if (!process.startDetached()) {
    // The usual causes in the user's words, not the system's English.
    const QFileInfo file(program);
    const QString cause = !file.exists()         ? SystemErrorText(ENOENT)
                          : !file.isExecutable() ? SystemErrorText(EACCES)
                                                 : QStringLiteral("程序无法运行");
    dialogs().warn(QStringLiteral("主程序 MHPYT 无法启动：\n") + program + QLatin1Char('\n') + cause);
    return false;
  }
  return true;
}

}  // namespace mh::launcher
