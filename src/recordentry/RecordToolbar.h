#pragma once
// The record toolbar above the record grid: moving through the
// grid, a new record, removing repeated records, deleting the selected
// record, exporting the grid to a spreadsheet, the spreadsheet import, the
// batch print, the query condition and the saved reports. What belongs to
// other subsystems (the new-item command, the batch print, the saved
// reports) it asks for with a signal; the permission gate and the condition
// dialog it asks of its host.
#include <QObject>
#include <QVector>

#include "RecordToolbarCommand.h"

class QWidget;

namespace mh {

class PictureBox;
class RecordEntry;
class RecordStore;
class RecordToolbarHost;

class RecordToolbar : public QObject {
  Q_OBJECT

 public:
  // buttons: the window's record toolbar buttons in the order of
  // kRecordToolbarOrder. host outlives the toolbar.
  RecordToolbar(const QVector<PictureBox*>& buttons, RecordEntry& entry, RecordToolbarHost& host);

  // The tooltip of a command's button.
  static QString toolTipFor(RecordToolbarCommand command);
  // What a release over the command's button does.
  void run(RecordToolbarCommand command);

  void showFirstRecord();
  void showPreviousRecord();
  void showNextRecord();
  void showLastRecord();
  void removeDuplicateRecords();
  void deleteCurrentRecord();
  void exportGrid();
  void showSpreadsheetImport();
  void chooseCondition();
  void showSavedReports();

 signals:
  void newRecordRequested();
  void batchPrintRequested();
  void savedReportsRequested();

 private:
  // The open bill type's record database.
  RecordStore store() const;

  RecordEntry& entry_;
  RecordToolbarHost& host_;
};

}  // namespace mh
