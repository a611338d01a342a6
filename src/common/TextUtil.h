#pragma once
#include <QString>

namespace mh {

// Returns text up to and including the first separator and removes that part
// from text; "" and no change when the separator is absent.
QString CutHeadAtSeparator(QString& text, const QString& separator);

}  // namespace mh
