#pragma once
#include <QString>

namespace mh {

// The record database of a bill type: data/data_<bill code>.dat in the
// program folder; "" for a code that cannot name a file (a path separator,
// "..", a drive colon or a control character in it).
QString RecordDatabasePath(const QString& billCode);

}  // namespace mh
