#pragma once
#include <QString>

namespace mh {

// The record database of a bill type: data/data_<bill code>.dat in the
// program folder.
QString RecordDatabasePath(const QString& billCode);

}  // namespace mh
