#pragma once
// What the main window asks of record entry. Record entry is made on the
// window's controls after the window itself, so the window is handed it
// (MainWindow::setRecordCommands) rather than making it.
#include <QString>

#include "records/RecordDatabaseBuilder.h"

namespace mh {

class RecordStore;

class RecordCommands {
 public:
  virtual ~RecordCommands() = default;

  // The designer has just opened a bill type: nothing shown belongs to it.
  virtual void billTypeOpened() = 0;
  // The designer made the photo boxes again (a block became a photo block
  // or stopped being one).
  virtual void photoBoxesChanged() = 0;
  // The bill was locked or unlocked.
  virtual void lockChanged() = 0;
  // Reloads the record grid of the open bill type.
  virtual void showRecords() = 0;
  // The layout reads the record grid again: its selection, its scrolling and
  // the blocks stay as they are, and nothing is reported.
  virtual void rereadRecordsForLayout() = 0;
  // Prepares a new record; mode is the stored insertion mode of records.
  // Marks it pending only when one was really prepared.
  virtual void prepareNewRecord(int mode) = 0;
  // Recomputes the automatic blocks; "" when done, else why not.
  virtual QString recalcAutoBlocks() = 0;
  // Saves the record shown; showReport false keeps the save's closing report
  // to itself.
  virtual void saveRecord(bool showReport) = 0;
  // A new record prepared and not saved yet.
  virtual bool newRecordPending() const = 0;
  // The record shown was typed into since it was shown or saved.
  virtual bool recordChanged() const = 0;
  // The statistics preparation dialog: a new record database or the
  // missing block columns supplemented.
  virtual void showStatisticsPreparation(RecordDatabaseMode mode) = 0;
  // The record database of the open bill type, through record entry's one
  // connection.
  virtual const RecordStore& recordStore() const = 0;
};

}  // namespace mh
