// What the exit dialog ExitDialog does, free of widgets: its three options and the backup folder, kept in Set.ini
// [公共参数] so they come back at the next exit, and the answer for the exit sequence.
#include "ExitDialogController.h"

#include <QDir>
#include <QFileInfo>

#include "common/DbFiles.h"
#include "common/IniSettings.h"
#include "common/ShellFolders.h"
#include "platform/Dialogs.h"

namespace mh::admin {
namespace {

const QString kSection = QStringLiteral("公共参数");

QString yesNo(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

}  // namespace

void ExitDialogController::load() {
  folder_ = ChosenBackupFolder();
  saveFirst_ = false;
  showSaveInfo_ = ReadIniValue(kSection, QStringLiteral("saveBeforeExit_INFO")) == QLatin1String("Y");
  backUp_ = ReadIniValue(kSection, QStringLiteral("bfBeforeExit")) == QLatin1String("Y");
}

void ExitDialogController::setSaveFirst(bool on) {
  if (on == saveFirst_) return;
  saveFirst_ = on;
  if (!on) setShowSaveInfo(false);
  WriteIniValue(kSection, QStringLiteral("saveBeforeExit"), yesNo(on));
}

void ExitDialogController::setShowSaveInfo(bool on) {
  if (on == showSaveInfo_) return;
  showSaveInfo_ = on;
  WriteIniValue(kSection, QStringLiteral("saveBeforeExit_INFO"), yesNo(on));
}

void ExitDialogController::setBackUp(bool on) {
  if (on == backUp_) return;
  backUp_ = on;
  WriteIniValue(kSection, QStringLiteral("bfBeforeExit"), yesNo(on));
}

void ExitDialogController::chooseFolder() {
  const QString chosen = BrowseForFolder(QStringLiteral("请选择备份目录"));
  if (!chosen.isEmpty()) folder_ = chosen;
}

void ExitDialogController::recommendFolder() { folder_ = DefaultBackupFolder(); }

bool ExitDialogController::close(bool quit) {
  const QString folder = folder_.trimmed();
  if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
    // One level, as the folder picker would give it: a missing parent is
    // not made up here.
    const bool made = QDir().mkdir(QDir::cleanPath(folder));
    if (!made && quit && backUp_) {
      dialogs().warn(QStringLiteral("无法创建备份目录：") + QDir::toNativeSeparators(folder) +
                     QStringLiteral("\r\n请另选一个备份目录。"));
      return false;
    }
  }
  choice_ = ExitChoice{};
  choice_.backupFolder = folder_;
  if (quit) {
    choice_.quit = true;
    choice_.saveFirst = saveFirst_;
    choice_.reportSave = saveFirst_ && showSaveInfo_;
    choice_.backUp = backUp_;
  }
  WriteIniValue(kSection, QStringLiteral("备份目录"), folder_);
  return true;
}

}  // namespace mh::admin
