#pragma once
// The styles part of an .xlsx workbook, read for the one thing the import
// needs of it: which cell styles show their number as a date.
#include <QIODevice>
#include <QVector>

namespace mh {

// Per cell style (cellXfs index): true when its number format shows a
// date. False when the part is not well formed.
bool ReadXlsxDateStyles(QIODevice* device, QVector<bool>& dateStyles);

}  // namespace mh
