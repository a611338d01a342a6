// The exit sequence of the quit label.
#include <QDateTime>
#include <QThread>

#include "ExitSequence.h"
#include "ToolbarDispatcher.h"
#include "FrmMain.h"
#include "common/Globals.h"
#include "common/Utilities.h"

namespace mh {

namespace {

// The open bill has changes not yet saved: a record not saved since its text
// changed (locked), or blocks changed since the last template save (unlocked).
bool hasUnsavedChanges(const FrmMain& window, const MainWindowState& state) {
  if (gBillLocked) return !gCurrentBillCode.isEmpty() && window.recordChanged();
  return gCurrentBillCode != state.mBlocksSavedCode || (!gCurrentBillCode.isEmpty() && state.mBlocksDirty);
}

}  // namespace

void FrmMain::lblQuit_Click() {
  // The save box starts ticked when the open bill has changes not yet saved.
  const bool presetSave = hasUnsavedChanges(*this, state_);
  QString typedFolder;
  if (hooks_.showExitDialog) {
    gExitChoice = hooks_.showExitDialog(presetSave, typedFolder);
  } else {
    // Without the exit dialog the quit label still ends the program.
    NoteUnconnected("showExitDialog");
    gExitChoice = QStringLiteral("00");
  }
  if (!IsQuitChoice(gExitChoice)) return;

  // The automatic save stores what was changed, and only that: a record
  // nobody changed is never written again (its blocks may by now belong to
  // no stored record at all).
  if (gExitChoice.at(0) == QLatin1Char('1') && hasUnsavedChanges(*this, state_)) {
    DispatchToolbarCommand(5);
    // A save that was refused or failed has told the user why; quitting now
    // would throw the changes away, so the program stays open.
    if (hasUnsavedChanges(*this, state_)) {
      gExitChoice.clear();
      return;
    }
  }
  hide();
  if (gExitChoice.at(1) == QLatin1Char('1')) {
    const QString folder = ExitBackupFolder(typedFolder);
    QThread::msleep(500);
    gBackupFolder = folder + ExitBackupSetName(QDateTime::currentDateTime(), RandomBetween(100, 999)) +
                    QLatin1Char('/');
    if (hooks_.runBackup) hooks_.runBackup();
    else NoteUnconnected("runBackup");
    QThread::msleep(1500);
  }
  quitProgram();
}

void FrmMain::DispatchToolbarCommand(int index) { dispatcher_->dispatch(index); }

}  // namespace mh
