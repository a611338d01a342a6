#pragma once
// The save command and the statistics preparation as the user starts them
// on the record in the blocks: where the files go, the questions the save
// asks (the photo changes, the statistic roles) and the messages it leaves.
// The save itself is the records library's RecordSaver.
#include <QString>
#include <QVector>

#include "records/RecordSaver.h"

namespace mh {

class PhotoBoxes;
class RecordEntry;
class RecordEntryWindow;

class RecordSaving {
 public:
  // All outlive the saving. entry is the saver's host and the store of the
  // record shown (shown, its state).
  RecordSaving(RecordEntryWindow& window, RecordEntry& entry, ShownRecordState& shown, PhotoBoxes& photos);

  // The save command; showReport false (the exit sequence's quiet save)
  // keeps the closing report to itself.
  void saveRecord(bool showReport);
  void showStatisticsPreparation(RecordDatabaseMode mode);
  // The saver's questions (RecordSaveHost).
  bool ask(SaveQuestion question, const QString& text);
  bool confirmStatisticRoles(RecordDatabaseMode mode, int existingColumns, const QVector<StatisticRole>& roles,
                             StatisticRolesBuild& build);

 private:
  RecordSavePaths savePaths() const;
  void showSaveMessages(const RecordSaver& saver, bool closingReportWanted) const;

  RecordEntryWindow& window_;
  RecordEntry& entry_;
  ShownRecordState& shown_;
  PhotoBoxes& photos_;
};

}  // namespace mh
