#pragma once
// The record toolbar above the record grid, recordToolbarButtons(0..11): moving through the
// grid, a new record, removing repeated records, deleting the selected
// record, exporting the grid to a spreadsheet, the spreadsheet import, the
// batch print, the query condition and the saved reports. What belongs to
// other subsystems (the new-item command, the batch print, the saved
// reports) it asks for with a signal; the permission gate and the condition
// dialog are handed to it.
#include <QObject>
#include <QVector>
#include <functional>
#include <optional>

#include "common/ProtectedAction.h"
#include "records/RecordQuery.h"

class QWidget;

namespace mh {

class BillTemplate;
class PictureBox;
class RecordEntry;
class RecordStore;

class RecordToolbar : public QObject {
  Q_OBJECT

 public:
  // True when the operator may do action (the gate asks for a password).
  using PermissionCheck = std::function<bool(ProtectedAction action)>;
  // The condition dialog over the bill's record database, starting from
  // current; nullopt = left without a new condition.
  using ConditionChooser = std::function<std::optional<RecordQuery>(
      const BillTemplate& bill, const QString& recordDb, const RecordQuery& current, QWidget* parent)>;

  // buttons: recordToolbarButtons(0..11); putAwayReportList: hides the saved-report list,
  // when the mouse moves over a button other than the last. owner: the
  // window, parent of the toolbar's dialogs.
  RecordToolbar(const QVector<PictureBox*>& buttons, std::function<void()> putAwayReportList, RecordEntry& entry,
                QWidget* owner, PermissionCheck permission, ConditionChooser chooseCondition);

  // The tooltip of button index.
  static QString toolTipFor(int index);
  // What a release over button index does.
  void run(int index);

  void removeDuplicateRecords();
  void deleteCurrentRecord();
  void exportGrid();
  void showSpreadsheetImport();

 signals:
  void newRecordRequested();
  void batchPrintRequested();
  void savedReportsRequested();

 private:
  // The open bill type's record database.
  RecordStore store() const;

  RecordEntry& entry_;
  QWidget* owner_;
  PermissionCheck permission_;
  ConditionChooser chooseCondition_;
};

}  // namespace mh
