#pragma once
// billsort.ini in the program folder: one section 票据种类, one line per
// category, code=name, in the order the categories were added.
#include <QString>
#include <QStringList>

namespace mh::billtypes {

inline constexpr const char* kCategorySection = "票据种类";

// Full path of billsort.ini in the program folder.
QString CategoryFilePath();

// The category lines as the bill-type dialog lists them: every code=name line
// of the section in file order. Empty when the file or section is missing.
QStringList CategoryLines();

// The stored name of a category code, "" when it has no line.
QString CategoryName(const QString& code);

// Writes (adds or renames) a category and reads it back: false when the code
// or name is refused (BillCodeRules.h) or the file could not be written, so
// the caller can say so instead of reporting success; the file is then as it
// was before.
bool WriteCategory(const QString& code, const QString& name);

// Removes a category's line; false when the line is still there afterwards.
bool DeleteCategory(const QString& code);

}  // namespace mh::billtypes
