#pragma once
// What the launcher does, free of any window so it runs under test: once per
// computer it puts every component of the program folder's DLL/ into the
// system folder and checks it, checks the database engine, logs what it
// registered, marks the computer in Set.ini [Evir]; then, and on every later
// start at once, it starts the main program.
#include <QString>
#include <QStringList>

#include "LauncherHost.h"

namespace mh::launcher {

// The folder the components are put into: a per-user library folder that the
// launcher hands to the main program's loader (LD_LIBRARY_PATH).
QString DefaultSystemFolder();

class EnvironmentLauncher {
 public:
  struct Settings {
    QString computerId;                                  // key of the mark
    QString systemFolder;                                // where components go
    QString engineLibrary = QStringLiteral("libsqlite3.so.0");  // the database engine
    int finishWaitMs = 500;                              // pause after "环境注册完成。"
  };
  enum class Outcome { MainProgramStarted, MainProgramNotStarted, SetUpFailed };

  // Settings left empty get this computer's id and DefaultSystemFolder().
  // host (it outlives the launcher) shows the progress; without one nothing
  // is shown and folders open in the desktop's file manager.
  explicit EnvironmentLauncher(Settings settings, LauncherHost* host = nullptr);

  // Takes the component list of DLL/ (no DLL/ = no components; a DLL/ that
  // cannot be listed fails the set-up).
  void load();
  // The decision when the splash is first shown: start at once when this
  // computer is marked, else set up first.
  Outcome run();
  // True when every component is in place and checked and the mark is
  // written; false after the failure path (nothing marked, no log).
  bool SetUpEnvironment();
  // Starts MHPYT of the program folder with the system folder on its library
  // path; a missing or unstartable program is reported to the user.
  bool startMainProgram();

  QString markFile() const;  // the program folder's settings file (SetIniPath)
  QString logFile() const;   // DLL/dllRegsited.txt
  QString dllFolder() const;
  const QStringList& components() const { return components_; }
  const Settings& settings() const { return settings_; }

 private:
  void progress(const QString& text);
  // A component that could not be put in place or failed its check
  // (problem: why; fromDll: the copy was made this run, so the file in DLL/
  // is the unusable one).
  void failurePath(const QString& name, const QString& target, const QString& targetFolder, bool minimized,
                   const QString& problem = QString(), bool fromDll = false);
  // Any other failure of the set-up, told with text.
  void failSetUp(const QString& text);
  bool writeLog(const QStringList& lines, QString& problem);

  Settings settings_;
  LauncherHost* host_;
  QStringList components_;
  bool dllUnreadable_ = false;  // DLL/ is there but cannot be listed
};

}  // namespace mh::launcher
