// The save command and the statistics preparation with their paths, questions and messages.
#include "RecordSaving.h"

#include <QDateTime>
#include <QDir>

#include "EngineNoticeBoxes.h"
#include "PhotoBoxes.h"
#include "PhotoConfirmationDialog.h"
#include "RecordEntry.h"
#include "RecordEntryWindow.h"
#include "StatisticRolesDialog.h"
#include "billmodel/BlockNumber.h"
#include "billmodel/OpenBill.h"
#include "common/BackupSetName.h"
#include "common/BillCode.h"
#include "common/DbFiles.h"
#include "common/MainDatabasePath.h"
#include "common/Utilities.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "records/RecordStore.h"

namespace mh {

// Keeps references only, so all four must outlive this object.
RecordSaving::RecordSaving(RecordEntryWindow& window, RecordEntry& entry, ShownRecordState& shown, PhotoBoxes& photos)
    : window_(window), entry_(entry), shown_(shown), photos_(photos) {}

// The record database path comes from the open bill's code. The backup set name is made from the
// time of this call and a number from RandomBetween(100, 999), so each call gives a new folder
// path.
RecordSavePaths RecordSaving::savePaths() const {
  RecordSavePaths paths;
  paths.recordDb = RecordDatabasePath(window_.openBill().tpl.code);
  paths.store = entry_.recordStore();
  paths.recordTemplate = paths::inProgramFolder(QStringLiteral("data/mhpy_data.dat"));
  paths.mainDb = MainDatabasePath();
  const QString folder = ChosenBackupFolder();
  paths.backupFolder =
      QDir(folder).filePath(DatedBackupSetName(QDateTime::currentDateTime(), RandomBetween(100, 999)));
  return paths;
}

// Notices come first; with no report text nothing more shows. A closing report appears only when
// closingReportWanted is true.
void RecordSaving::showSaveMessages(const RecordSaver& saver, bool closingReportWanted) const {
  ShowEngineNotices(saver.notices());
  if (saver.lastReport().isEmpty()) return;
  switch (saver.reportKind()) {
    case RecordSaver::ReportKind::Warning: dialogs().warn(saver.lastReport()); break;
    case RecordSaver::ReportKind::Notice: dialogs().info(saver.lastReport()); break;
    case RecordSaver::ReportKind::Closing:
      if (closingReportWanted) dialogs().info(saver.lastReport());
      break;
  }
}

void RecordSaving::saveRecord(bool showReport) {
  // The saver gets the picture buffer behind the photo boxes, not the boxes themselves.
  RecordSaver saver(window_.openBill(), shown_, photos_.buffer(), entry_, savePaths());
  const RecordSaver::Outcome outcome = saver.save();
  // The closing report shows only when the outcome is Saved and showReport is true.
  showSaveMessages(saver, outcome == RecordSaver::Outcome::Saved && showReport);
}

void RecordSaving::showStatisticsPreparation(RecordDatabaseMode mode) {
  RecordSaver saver(window_.openBill(), shown_, photos_.buffer(), entry_, savePaths());
  saver.prepareStatistics(mode);
  // The preparation never shows a closing report.
  showSaveMessages(saver, false);
}

// Any answer but Yes in the Yes/No box gives false.
bool RecordSaving::ask(SaveQuestion question, const QString& text) {
  if (question == SaveQuestion::KeepPhotoChanges) {
    PhotoConfirmationDialog confirmation(photos_.buffer(), window_.owner());
    return dialogs().ownWindow(confirmation, text);
  }
  return dialogs().message(text, QStringLiteral("注意"), Dialogs::Icon::Question, Dialogs::Buttons::YesNo) ==
         Dialogs::Answer::Yes;
}

// Role i is shown for the block storedNumberOf(i); a block the template lacks gets an empty
// mnemonic. build is filled by the dialog, and true means accepted.
bool RecordSaving::confirmStatisticRoles(RecordDatabaseMode mode, int existingColumns, const QVector<StatisticRole>& roles,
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
