#pragma once
// The batch loop behind the record toolbar's batch button: every record of
// the chosen range through printStoredRecord, one after the other, a result per
// record, never stopping on a failure.
#include <QVector>
#include <functional>

#include "BatchPrintController.h"
#include "PrintRoutine.h"

namespace mh::printing {

// The 打印结果 of a record on the result sheet: "成功", why it failed, the
// problems of its automatic blocks on one line, or, when it was not printed
// for another reason, its row number.
QString BatchResultText(const PrintOutcome& outcome);

// progress(row) is told before each record is printed (status bar).
QVector<BatchResultRow> RunBatch(PrintRoutine& routine, const BatchPrintController& dialog,
                                 const Watermark& watermark, const std::function<void(int row)>& progress = {});

}  // namespace mh::printing
