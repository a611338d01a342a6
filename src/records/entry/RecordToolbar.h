#pragma once
// The record toolbar above the record grid, PicF(0..11): moving through the
// grid, a new record, removing repeated records, deleting the selected
// record, exporting the grid to a spreadsheet, the spreadsheet import and the
// batch print.
#include <QObject>

#include "reports/ConditionSession.h"

namespace mh {

class FrmMain;
class RecordEntry;
class RecordStore;

class RecordToolbar : public QObject {
  Q_OBJECT

 public:
  RecordToolbar(FrmMain& main, RecordEntry& entry);

  // The tooltip of button index.
  static QString toolTipFor(int index);
  // What a release over button index does.
  void run(int index);

  void removeDuplicateRecords();
  void deleteCurrentRecord();
  void exportGrid();
  void showSpreadsheetImport();

 signals:
  // The batch button: printing's gate, batch dialog and loop.
  void batchPrintRequested();
  // The report button: the saved-report list.
  void savedReportsRequested();

 private:
  // The open bill type's record database.
  RecordStore store() const;

  FrmMain& main_;
  RecordEntry& entry_;
  // The query button's dialog: its rows and name prompt outlive each opening.
  ConditionSession conditions_;
};

}  // namespace mh
