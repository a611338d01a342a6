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
#include <array>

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
  // entries(). host outlives the toolbar.
  RecordToolbar(const QVector<PictureBox*>& buttons, RecordEntry& entry, RecordToolbarHost& host);

  // The toolbar's commands, one entry each, in the order of the buttons
  // from left to right.
  static const std::array<RecordToolbarEntry, kRecordToolbarButtonCount>& entries();
  static const RecordToolbarEntry& entryOf(RecordToolbarCommand command);
  // The command's place in the row, from 0 (the leftmost button).
  static std::size_t placeOf(RecordToolbarCommand command);

  // The tooltip of a command's button.
  static QString toolTipFor(RecordToolbarCommand command);
  // What a release over the command's button does: its gate, then its handler.
  void run(RecordToolbarCommand command);

 signals:
  void newRecordRequested();
  void batchPrintRequested();
  void savedReportsRequested();

 private:
  // The handlers of the entries; the gates are the entries' own.
  void showFirstRecord();
  void showPreviousRecord();
  void showNextRecord();
  void showLastRecord();
  void removeDuplicateRecords();
  void deleteCurrentRecord();
  void exportGrid();
  void showSpreadsheetImport();
  void chooseCondition();

  // The open bill type's record database.
  RecordStore store() const;

  RecordEntry& entry_;
  RecordToolbarHost& host_;
};

}  // namespace mh
