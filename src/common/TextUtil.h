#pragma once
#include <QString>

namespace mh {

// Returns text up to and including the first character of the first
// occurrence of separator and removes that part from text; "" and no change
// when the separator is absent.
QString CutHeadAtSeparator(QString& text, const QString& separator);

}  // namespace mh
