// The exit sequence of the quit label.
#include <QDateTime>
#include <QThread>

#include "ExitSequence.h"
#include "MainWindow.h"
#include "ToolbarDispatcher.h"
#include "common/BackupSetName.h"
#include "common/Utilities.h"
#include "designer/DesignerController.h"

namespace mh {

namespace {

// The open bill has changes not yet saved: a record not saved since its text
// changed (locked), or blocks changed since the last template save (unlocked).
bool hasUnsavedChanges(const OpenBill& bill, const MainWindow& window, const DesignerController& designer) {
  if (bill.locked) return !bill.code().isEmpty() && window.recordChanged();
  return bill.code() != designer.blocksSavedCode() || (!bill.code().isEmpty() && designer.blocksDirty());
}

}  // namespace

void MainWindow::runExitSequence() {
  // The save box starts ticked when the open bill has changes not yet saved.
  const bool presetSave = hasUnsavedChanges(*bill_, *this, *designer_);
  const admin::ExitChoice choice = admin_->showExitDialog(presetSave);
  if (!choice.quit) return;

  // The automatic save stores what was changed, and only that: a record
  // nobody changed is never written again (its blocks may by now belong to
  // no stored record at all).
  if (choice.saveFirst && bill_->code().isEmpty()) {
    // Nothing is open to save: the save command says so, and the program
    // ends all the same.
    dispatcher_->saveForExit(choice.reportSave);
  } else if (choice.saveFirst && hasUnsavedChanges(*bill_, *this, *designer_)) {
    // Quietly, unless the exit options ask for the save's report.
    dispatcher_->saveForExit(choice.reportSave);
    // A save that was refused or failed has told the user why; quitting now
    // would throw the changes away, so the program stays open.
    if (hasUnsavedChanges(*bill_, *this, *designer_)) return;
  }
  hide();
  if (choice.backUp) {
    const QString folder = ExitBackupFolder(choice.backupFolder);
    QThread::msleep(500);
    const QString set =
        folder + DatedBackupSetName(QDateTime::currentDateTime(), RandomBetween(100, 999)) + QLatin1Char('/');
    admin_->runBackup(set);
    QThread::msleep(1500);
  }
  quitProgram();
}

void MainWindow::runToolbarCommand(ToolbarCommand command) { dispatcher_->dispatch(command); }

}  // namespace mh
