#pragma once
// What one call of the print routine did with one record: printed it, did not
// print it (the dialog was closed, the automatic blocks failed, no batch
// printer), or failed on the way (why, in the words the batch result sheet
// lists). The routine shows nothing itself: a message for the user comes
// back with the outcome and the caller shows it.
#include <QString>
#include <QtGlobal>

namespace mh::printing {

struct PrintOutcome {
  enum class Status { Printed, NotPrinted, Failed };

  Status status = Status::NotPrinted;
  qint32 record = 0;  // 0 = the record shown in the blocks, else its grid row
  int copies = 0;     // the copies asked for (the print dialog's or the batch's)
  // Failed: why ("打印机不存在", a sheet-count refusal, a printer error...);
  // NotPrinted: the recomputation's problems in a batch, "" otherwise.
  QString failure;
  QString message;    // for the user once the routine is done, "" = nothing to show

  bool printed() const { return status == Status::Printed; }

  static PrintOutcome printedRecord(qint32 record, int copies) { return {Status::Printed, record, copies, {}, {}}; }
  static PrintOutcome notPrinted(qint32 record, QString message = {}, QString why = {}) {
    return {Status::NotPrinted, record, 0, std::move(why), std::move(message)};
  }
  static PrintOutcome failed(qint32 record, int copies, QString failure, QString message = {}) {
    return {Status::Failed, record, copies, std::move(failure), std::move(message)};
  }
};

}  // namespace mh::printing
