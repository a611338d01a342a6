#pragma once
// The record toolbar above the record grid, recordToolbarButtons(0..11): moving through the
// grid, a new record, removing repeated records, deleting the selected
// record, exporting the grid to a spreadsheet, the spreadsheet import, the
// batch print, the query condition and the saved reports. What belongs to
// other subsystems (the new-item command, the batch print, the saved
// reports) it asks for with a signal; the permission gate and the condition
// dialog it asks of its host.
#include <QObject>
#include <QVector>

class QWidget;

namespace mh {

class PictureBox;
class RecordEntry;
class RecordStore;
class RecordToolbarHost;

class RecordToolbar : public QObject {
  Q_OBJECT

 public:
  // buttons: the window's recordToolbarButtons(0..11). host outlives the
  // toolbar.
  RecordToolbar(const QVector<PictureBox*>& buttons, RecordEntry& entry, RecordToolbarHost& host);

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
  RecordToolbarHost& host_;
};

}  // namespace mh
