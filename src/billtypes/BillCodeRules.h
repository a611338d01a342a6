#pragma once
// What a bill code and a category code may hold. A code names the record
// database file data_<code>.dat and goes into billsort.ini as a key, so it is
// checked wherever it comes in: typed into the wizard or read from a template
// package made elsewhere.
#include <QString>

namespace mh::billtypes {

// Every "[" becomes "(" and every "]" becomes ")": square brackets would end
// the code early in the tree's "[code]name" node texts.
QString BracketsToParens(QString code);

// "" when code (a whole bill code or the part within its category) can name a
// file and a database row safely; otherwise the warning to show. Refused:
// path separators, "..", control characters, invisible format characters
// (direction overrides, zero-width characters), \ / : * ? " ' < > |, and a
// code whose record database name would be too long for a file name.
QString BillCodeRefusal(const QString& code);

// The same for a category code (one or two characters), which is also an INI
// key: besides the above it may not hold "=", "-", ";", "[" or "]", nor a
// character the category file (GBK) cannot hold.
QString CategoryCodeRefusal(const QString& code);

// Longest category name, in characters.
inline constexpr int kMaxCategoryNameLength = 10;

// "" when a category name can be stored in billsort.ini and read back as it
// is; otherwise the warning. Refused: blank, longer than ten characters, line
// breaks and other control or invisible characters, and characters GBK
// cannot hold.
QString CategoryNameRefusal(const QString& name);

// The category code of a line of billsort.ini ("01=支票" -> "01"): the key
// before "=", trimmed.
QString CategoryCodeOfLine(const QString& line);

// categoryCode + "-" + the trimmed code within the category.
QString ComposeBillCode(const QString& categoryCode, const QString& codeWithin);

// "" when a whole bill code read from elsewhere (a template package) has a
// valid category part, a "-" and a valid code within it; else the reason.
QString ImportedBillCodeRefusal(const QString& billCode);

}  // namespace mh::billtypes
