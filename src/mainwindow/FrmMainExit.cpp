// The exit sequence of the quit label.
#include <QDateTime>
#include <QThread>

#include "ExitSequence.h"
#include "ToolbarDispatcher.h"
#include "FrmMain.h"
#include "common/Globals.h"
#include "common/Utilities.h"

namespace mh {

void FrmMain::lblQuit_Click() {
  // The save box starts ticked when the open bill has changes not yet saved.
  const QString savedCode = gBillLocked ? state_.mRecordSavedCode : state_.mBlocksSavedCode;
  const bool presetSave = gCurrentBillCode != savedCode;
  QString typedFolder;
  if (hooks_.showExitDialog) {
    gExitChoice = hooks_.showExitDialog(presetSave, typedFolder);
  } else {
    // Without the exit dialog the quit label still ends the program.
    NoteUnconnected("showExitDialog");
    gExitChoice = QStringLiteral("00");
  }
  if (!IsQuitChoice(gExitChoice)) return;

  if (gExitChoice.at(0) == QLatin1Char('1')) DispatchToolbarCommand(5);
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
