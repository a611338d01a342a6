#pragma once
// Serial numbers such as "K00C0001" whose trailing digits count up, one per
// stored record, and the same counting for continuous page numbers; and part
// names written one character per line.
#include <QString>
#include <functional>

#include "billmodel/NumberControlState.h"

namespace mh::dao {
class Database;
}

namespace mh {

// What NextNumber gives for a digit run of nines only (page numbers print it).
inline constexpr const char* kNumberOverflow = "数字超位";

enum class NextNumberStatus {
  Ok,         // value holds the successor
  Empty,      // no value: the bill's start number was never entered
  AllNines,   // the digit run is all nines: one more would need another digit
  NoDigits,   // the value does not end in a digit (among them "数字超位")
};

struct NextNumberResult {
  NextNumberStatus status = NextNumberStatus::Empty;
  QString value;  // the successor when status is Ok, else ""
};

// The successor of a control value, keeping the width of its trailing digit
// run: K00C0001 -> K00C0002, K0099 -> K0100, 001 -> 002. Shows nothing.
NextNumberResult NextNumberOf(const QString& value);

// The warning for a bill with number control whose start number was never entered.
inline constexpr const char* kMissingStartNumberMessage =
    "票据已经设置了号码控制，但您尚未在票据向导的\r\n第二步录入起始号码，请补充录入。";

// The successor as text: "" for "" (the caller shows the missing-start-number
// warning); a run of nines only gives "数字超位"; a value without trailing
// digits gives "". Used for page numbers, where a caller prints what it gets.
QString NextNumber(const QString& value);

// CR LF before each character: a part name written down a narrow block.
QString VerticalText(const QString& text);


// The number control of a bill type being opened, from its stored counter.
// The exhausted mark is not stored: a counter that has no successor (all
// nines, no trailing digit, or "数字超位" left by an older save) is looked up
// with isOnStoredRecord, which tells whether a stored record of the bill
// already carries that number; such a counter stays used up across restarts.
// Without a lookup a counter without successor counts as used up, so no
// number is ever given twice. Any other counter is taken as it is.
NumberControlState OpenNumberControl(const QString& storedCounter,
                                     const std::function<bool(const QString&)>& isOnStoredRecord = {});

// "" when a new record may be started, else the refusal to show: a counter
// whose last number is used up takes no new record until the start number is
// changed.
QString NewRecordRefusal(const NumberControlState& state);

// Called after a new record has been stored with state.value. Moves the
// counter to the successor and returns true; when there is none (all nines,
// no trailing digit) it keeps the last number, marks the counter exhausted,
// puts the warning to show into warning and returns false. A bill without
// number control stays as it is.
bool AdvanceAfterStoredRecord(NumberControlState& state, QString* warning = nullptr);

// The number a new record receives, decided inside the write transaction
// that inserts it, so that no number is handed out twice even when the
// counter in the main database fell behind (a save cut short between the two
// files, a main database that could not be written). Looks at column of
// pj_rec in db: the counter is used unless a stored record already carries
// it or a later number of its series (the same text before the trailing
// digits and as many digits); then the number after the highest stored one.
// Throws dao::Error with the refusal to show when the series has no number
// left; nothing has been written then. gaveWayTo, when given, receives the
// stored number the counter gave way to: the counter itself when a record
// carries it, else the highest stored number of its series; "" when the
// counter was taken.
QString TakeSerialNumber(dao::Database& db, const QString& column, const QString& counter,
                         QString* gaveWayTo = nullptr);

}  // namespace mh
