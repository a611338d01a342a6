#pragma once
// The typing keys of the blocks in the locked state (Enter to the next
// block, Ctrl+Enter for a line break, F4 for the block menu, F6 for the
// automatic blocks) and the input-history list that offers a block the
// values typed into it before. In the unlocked state the blocks are design
// objects: the keys that would type are refused with a word to the user.
#include <QObject>

#include "records/HistoryLookup.h"

class QEvent;
class QKeyEvent;
class QListWidget;

namespace mh {

class RecordEntry;
class RecordEntryWindow;

class BlockTyping : public QObject {
  Q_OBJECT

 public:
  // window and entry outlive the typing.
  BlockTyping(RecordEntryWindow& window, RecordEntry& entry);

  // A key or a focus change of block (numbered from 1); true = taken here,
  // the block does not see it.
  bool blockInput(int block, QEvent* event);
  // Puts the list away. Whenever the blocks are given another record (a
  // grid row, a new record, a bill type opened) or the file is listed again
  // (a save, a restore), so that no entry is ever taken into a record it
  // was not offered for.
  void hideHistoryList();
  // Another bill type was opened: its file is looked up afresh, and a
  // mismatch of its columns is told again.
  void billOpened();
  // The record database is to be replaced or backed up: the lookup lets go
  // of it.
  void releaseRecordDatabase() { history_.close(); }

 private:
  // The input-history list, asked of the window when the blocks are first
  // typed into.
  QListWidget& historyList();
  bool blockKey(int block, QKeyEvent* key);
  void lookUpHistory(int block);
  void takeHistoryEntry(int row);
  void moveHistorySelection(int step);

  RecordEntryWindow& window_;
  RecordEntry& entry_;
  HistoryLookup history_;
  QListWidget* historyList_ = nullptr;
  int historyListBlock_ = 0;  // block under which the input-history list opened
  bool swallowKey_ = false;
  // The record database lacks columns for blocks added since: said once
  // until a lookup finds the columns complete or another bill type opens.
  bool mismatchTold_ = false;
};

}  // namespace mh
