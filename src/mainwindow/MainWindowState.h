#pragma once
// The state of the record being typed that record entry, printing and the
// main window's commands share through the main window.
#include <QString>

namespace mh {

struct MainWindowState {
  // Record entry.
  QString mRecordSavedCode;      // bill code whose record was last saved, "0" after a text change
  qint32 mNewRecordPending = 0;  // -1 while a new record is not saved yet
  qint32 mCurrentRecordId = 0;   // ID of the record shown in the blocks
  int mCurrentGridRow = 0;       // selected row of the record grid
  qint32 mTipListBlock = 0;      // block under which the input-history list opened
};

}  // namespace mh
