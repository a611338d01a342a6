// Record entry's new record, automatic blocks, record save and statistics preparation, with their
// questions and messages.
#include "RecordEntry.h"

#include <QDateTime>
#include <QDir>

#include "PhotoConfirmationDialog.h"
#include "StatisticRolesDialog.h"
#include "billmodel/BlockNumber.h"
#include "billmodel/OpenBill.h"
#include "common/BackupSetName.h"
#include "common/BillCode.h"
#include "common/DbFiles.h"
#include "common/IniSettings.h"
#include "common/MainDatabasePath.h"
#include "common/Utilities.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "records/BillBlocks.h"
#include "records/BlockCalculator.h"
#include "records/NewRecord.h"
#include "records/RecordStore.h"

namespace mh {

// Each notice gets its own message box, in the order the engine left them; an empty list shows
// nothing.
void RecordEntry::showNotices(const EngineNotices& notices) const {
  for (const EngineNotice& n : notices) {
    // Error, Warning and Information map to their icons; any other kind shows with no icon.
    const Dialogs::Icon icon = n.kind == EngineNotice::Kind::Error         ? Dialogs::Icon::Critical
                               : n.kind == EngineNotice::Kind::Warning     ? Dialogs::Icon::Warning
                               : n.kind == EngineNotice::Kind::Information ? Dialogs::Icon::Information
                                                                            : Dialogs::Icon::None;
    dialogs().message(n.text, n.title, icon);
  }
}

// The refusal is checked before the user is asked about the typed record, so a start that is
// refused never costs him his typing.
void RecordEntry::startNewRecord(int mode) {
  hideHistoryList();
  OpenBill& bill = window_.openBill();
  const QString refusal = NewRecordStartRefusal(bill, shown_.newPending);
  if (!refusal.isEmpty()) {
    dialogs().warn(refusal);
    return;
  }
  // The blank record takes the place of the one shown: its changes are
  // given up only when the user agrees, as for any other record shown.
  if (!mayDropTypedRecord()) return;
  // The blocks are attached before their texts are read, so PrepareNewRecord works on the texts
  // the blocks hold now.
  attachBlocks();
  CatchUpNumberControl(bill, recordStore());
  const NewRecordBlocks prepared = PrepareNewRecord(bill, blockTexts(), mode);
  showNotices(prepared.notices);
  // What the program puts into a new record is no typing of the user's: a
  // fresh record becomes unsaved work with the first change he makes.
  for (int i = 0; i < prepared.texts.size(); ++i) putText(storedNumberOf(i), prepared.texts[i], false);
  // Cleared after every text is put, so a fresh record counts as unchanged whatever putText did to
  // the flag.
  shown_.changed = false;
  // Added before showBlocksByMode, so the blocks PrepareNewRecord hid are hidden when the modes
  // are applied.
  photoTextHidden_ += prepared.hiddenBlocks;
  showBlocksByMode();
  // A new record starts without pictures.
  photos_.startNewRecord();
  // The buffer is emptied first, so each box gets an empty picture, its dashed frame and its
  // prompt.
  showPhotoBoxes();
  // Set last; from here photoBoxesChanged follows record id 0 instead of shown_.id.
  shown_.newPending = true;
  // Focus goes to block 1 only when that block is visible.
  if (blockVisible(1)) window_.focusBlock(1);
}

// Returns the problems text, empty when there are none; the model is built from the blocks'
// present texts, the lock state and whether the record is new.
QString RecordEntry::recalcAutoBlocks() {
  OpenBill& bill = window_.openBill();
  attachBlocks();
  const QVector<QString> texts = blockTexts();
  BillBlocks model = BillBlocks::fromOpenBill(bill, texts, window_.billLocked(), shown_.newPending);
  const QString problems = RecalcAutoBlocks(model);
  showNotices(model.notices);
  const QVector<QString> computed = model.texts();
  // Only texts that differ are written back, and only for indexes both lists have.
  for (int i = 0; i < computed.size() && i < texts.size(); ++i)
    if (computed[i] != texts[i]) setBlockText(storedNumberOf(i), computed[i]);
  // The engine's notices come before this warning.
  if (!problems.isEmpty()) dialogs().warn(problems);
  return problems;
}

// The backup folder is a set name made from the current time and a number from RandomBetween(100,
// 999), under the folder ChosenBackupFolder returns; each call makes the name again.
RecordSavePaths RecordEntry::savePaths() const {
  RecordSavePaths paths;
  paths.recordDb = RecordDatabasePath(window_.openBill().tpl.code);
  paths.store = recordStore();
  paths.recordTemplate = paths::inProgramFolder(QStringLiteral("data/mhpy_data.dat"));
  paths.mainDb = MainDatabasePath();
  const QString folder = ChosenBackupFolder();
  paths.backupFolder =
      QDir(folder).filePath(DatedBackupSetName(QDateTime::currentDateTime(), RandomBetween(100, 999)));
  return paths;
}

// Notices first, then the last report by its kind; an empty report shows nothing more, and a
// closing report only when closingReportWanted.
void RecordEntry::showSaveMessages(const RecordSaver& saver, bool closingReportWanted) const {
  showNotices(saver.notices());
  if (saver.lastReport().isEmpty()) return;
  switch (saver.reportKind()) {
    case RecordSaver::ReportKind::Warning: dialogs().warn(saver.lastReport()); break;
    case RecordSaver::ReportKind::Notice: dialogs().info(saver.lastReport()); break;
    case RecordSaver::ReportKind::Closing:
      if (closingReportWanted) dialogs().info(saver.lastReport());
      break;
  }
}

void RecordEntry::saveRecord(bool showReport) {
  RecordSaver saver(window_.openBill(), shown_, photos_, *this, savePaths());
  const RecordSaver::Outcome outcome = saver.save();
  // The closing report shows only when the save reports Saved and the caller asked for it.
  showSaveMessages(saver, outcome == RecordSaver::Outcome::Saved && showReport);
}

void RecordEntry::showStatisticsPreparation(RecordDatabaseMode mode) {
  RecordSaver saver(window_.openBill(), shown_, photos_, *this, savePaths());
  // The preparation never shows a closing report.
  saver.prepareStatistics(mode);
  showSaveMessages(saver, false);
}

// The photo question gets its own dialog over the picture buffer; every other question is a Yes/No
// box in which any answer but Yes gives false.
bool RecordEntry::ask(SaveQuestion question, const QString& text) {
  if (question == SaveQuestion::KeepPhotoChanges) {
    PhotoConfirmationDialog confirmation(photos_, window_.owner());
    return dialogs().ownWindow(confirmation, text);
  }
  return dialogs().message(text, QStringLiteral("注意"), Dialogs::Icon::Question, Dialogs::Buttons::YesNo) ==
         Dialogs::Answer::Yes;
}

// Role i belongs to block storedNumberOf(i); a block the template lacks gets an empty mnemonic.
// The dialog fills build through its pointer, and the result is true only when the dialog is
// accepted.
bool RecordEntry::confirmStatisticRoles(RecordDatabaseMode mode, int existingColumns, const QVector<StatisticRole>& roles,
                                        StatisticRolesBuild& build) {
  const OpenBill& bill = window_.openBill();
  QVector<StatisticRolesDialog::Row> blocks;
  for (int i = 0; i < roles.size(); ++i) {
    const int number = storedNumberOf(i);
    blocks.append({number, bill.tpl.hasBlock(number) ? bill.tpl.block(number).mnemonic : QString(), roles[i]});
  }
  StatisticRolesDialog dialog(bill.tpl.code, mode, blocks, existingColumns, &build, window_.owner());
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace mh
