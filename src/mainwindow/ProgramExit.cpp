// The exit sequence and the end of the program.
#include "ProgramExit.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QWidget>

#include "Administration.h"
#include "ExitSequence.h"
#include "RecordCommands.h"
#include "ToolbarCommands.h"
#include "TrayIcon.h"
#include "ProgramExitHost.h"
#include "billmodel/OpenBill.h"
#include "common/BackupSetName.h"
#include "common/Utilities.h"
#include "designer/DesignerController.h"

namespace mh {

namespace {

// The open bill has changes not yet saved: a record not saved since its text
// changed (locked), or blocks changed since the last template save (unlocked).
bool hasUnsavedChanges(ProgramExitHost& window) {
  const OpenBill& bill = window.openBill();
  const DesignerController& designer = window.designer();
  if (bill.locked) {
    const RecordCommands* records = window.recordCommands();
    return !bill.code().isEmpty() && records && records->recordChanged();
  }
  return bill.code() != designer.blocksSavedCode() || (!bill.code().isEmpty() && designer.blocksDirty());
}

}  // namespace

void ProgramExit::runExitSequence() {
  // The save box starts ticked when the open bill has changes not yet saved.
  const bool presetSave = hasUnsavedChanges(window_);
  const admin::ExitChoice choice = window_.administration().showExitDialog(presetSave);
  if (!choice.quit) return;

  ToolbarCommands& commands = window_.commands();
  // The automatic save stores what was changed, and only that: a record
  // nobody changed is never written again (its blocks may by now belong to
  // no stored record at all).
  if (choice.saveFirst && window_.openBill().code().isEmpty()) {
    // Nothing is open to save: the save command says so, and the program
    // ends all the same.
    commands.saveForExit(choice.reportSave);
  } else if (choice.saveFirst && hasUnsavedChanges(window_)) {
    // Quietly, unless the exit options ask for the save's report.
    commands.saveForExit(choice.reportSave);
    // A save that was refused or failed has told the user why; quitting now
    // would throw the changes away, so the program stays open.
    if (hasUnsavedChanges(window_)) return;
  }
  window_.widget().hide();
  if (choice.backUp) {
    const QString folder = ExitBackupFolder(choice.backupFolder);
    QThread::msleep(500);
    const QString set =
        folder + DatedBackupSetName(QDateTime::currentDateTime(), RandomBetween(100, 999)) + QLatin1Char('/');
    window_.administration().runBackup(set);
    QThread::msleep(1500);
  }
  quitProgram();
}

void ProgramExit::quitProgram() {
  quitting_ = true;
  window_.widget().hide();
  window_.tray().remove();
  QCoreApplication::exit(0);
}

bool ProgramExit::closeRequested() {
  // The program does not end with its last window, so a close accepted
  // without the exit sequence would leave it running with no window and
  // holding the single-instance lock.
  if (!quitting_) runExitSequence();
  return quitting_;
}

}  // namespace mh
