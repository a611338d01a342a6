#pragma once
// Preparing a new record in the blocks by the record insertion mode:
// 1 blank record, 2 copy of the shown record, 3 texts of the shown record
// without anything holding a digit; automatic blocks are renewed.
#include <QSet>
#include <QString>
#include <QVector>

#include "EngineNotice.h"
#include "RecordStore.h"
#include "billmodel/OpenBill.h"

namespace mh {

struct NewRecordBlocks {
  QVector<QString> texts;   // the blocks' new texts, block 1 at index 0
  QSet<int> hiddenBlocks;   // photo blocks whose text box is hidden
  EngineNotices notices;    // e.g. a number control without its start number
};

// texts: the shown record, block 1 at index 0. A mode other than 1..3
// changes no block.
NewRecordBlocks PrepareNewRecord(const OpenBill& bill, const QVector<QString>& texts, int mode);

// The number control of bill type tpl as its stored counter
// (tpl.numberCounter) gives it, when it is opened or its main database was
// restored: a counter without successor stays used up when a stored record
// in its record database already carries it (OpenNumberControl); an
// unreadable record database counts as carrying it.
NumberControlState StoredNumberControl(const BillTemplate& tpl);

// Moves the counter of the bill's number control to the number a save into
// store would take: a counter left behind the stored numbers (a restored or
// imported record database) shows no number the save then gives away. Kept
// as it is when the file is missing or unreadable or its series is used up;
// the save says so then.
void CatchUpNumberControl(OpenBill& bill, const RecordStore& store);

// "在左侧点选一种票据后再增加明细！" and friends: why no new record can be
// started now, "" when it can.
QString NewRecordStartRefusal(const OpenBill& bill, bool newRecordPending);

}  // namespace mh
