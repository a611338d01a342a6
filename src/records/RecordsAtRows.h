#pragma once
// The stored records behind rows of the record grid, read together for a
// batch print.
#include <QVector>
#include <functional>
#include <optional>

#include "RecordStore.h"

namespace mh {

// The records at grid rows first..last, in order, idAtRow giving each row's
// record ID (0 = no record there): read by one statement, or when that fails
// each by its own. A row without a record, a record that is not there any
// more or cannot be read, comes back as none.
QVector<std::optional<BillRecord>> RecordsAtRows(const RecordStore& store, int first, int last,
                                                 const std::function<qint64(int row)>& idAtRow);

}  // namespace mh
