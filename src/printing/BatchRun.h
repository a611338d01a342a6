#pragma once
// The batch loop behind the record toolbar's batch button: every record of
// the chosen range loaded into the blocks and put through printStoredRecord,
// one after the other, a result per record, never stopping on a failure.
#include <QVector>
#include <functional>

#include "BatchPrintController.h"
#include "PrintRoutine.h"

namespace mh::printing {

// The 打印结果 of a record on the result sheet: "成功", why it failed, or,
// when it was not printed, its row number.
QString BatchResultText(const PrintOutcome& outcome);
// Why a record was not printed, for its line's tooltip: the problems of its
// automatic blocks on one line; "" when there were none.
QString BatchResultReasons(const PrintOutcome& outcome);

// progress(row) is told before each record is printed (status bar).
QVector<BatchResultRow> RunBatch(PrintRoutine& routine, const BatchPrintController& dialog,
                                 const Watermark& watermark, const std::function<void(int row)>& progress = {});

}  // namespace mh::printing
