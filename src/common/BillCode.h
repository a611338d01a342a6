#pragma once
// Bill codes are the category code (one or two characters), "-" and the code
// within the category. Everything that groups or counts bill types by
// category goes through this one rule, so the tree, the wizard and the
// reports never disagree about which category a bill type belongs to.
#include <QString>

namespace mh {

// The category code of a bill code: the part before the first "-" when that
// part is one or two characters long ("A-01" -> "A", "A1-P01" -> "A1");
// otherwise the first two characters, as codes without a usable "-" were
// always grouped.
QString CategoryCodeOf(const QString& billCode);

}  // namespace mh

namespace mh {

// A bill code that may become part of a file name (the record database
// data/data_<code>.dat): not empty, no path separators, no "..", no drive
// colon and no control characters.
bool IsBillCodeSafeForFileName(const QString& billCode);

// The record database of a bill type: data/data_<bill code>.dat in the
// program folder; "" for a code that cannot name a file.
QString RecordDatabasePath(const QString& billCode);

}  // namespace mh
