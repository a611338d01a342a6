#pragma once
// Column types of the database files and the conversion of a value for the
// column it is written to.
//
// The files keep the historical type names in their declarations ("TEXT(250)",
// "DATE", "DOUBLE", ...) so that a record database still tells which role each
// block column was given. SQLite stores what it is handed, so every value is
// converted here before it is bound: DATE columns hold ISO text, DOUBLE
// columns real numbers, and a value that does not fit is refused with a
// message instead of being stored as junk.
#include <QString>
#include <QVariant>
#include <optional>

namespace mh::dao {

enum class ColumnKind { Text, Date, Double, Integer, Boolean, Binary, Other };

// The type of a value as the engine holds it.
enum class ValueType { Null, Integer, Real, Text, Blob };

struct ColumnInfo {
  QString name;
  QString declaredType;  // as declared, e.g. "TEXT(250)", "DATE", "DOUBLE"
  ColumnKind kind = ColumnKind::Other;
  int maxLength = 0;     // characters a text column takes, 0 = no limit
  bool primaryKey = false;
};

// What the engine's catalogue says of a column beyond its declared type.
struct ColumnMetadata {
  QString collation;  // e.g. "BINARY", "NOCASE"
  bool autoIncrement = false;
};

// The kind of a declared type: TEXT/VARCHAR/CHAR/MEMO -> Text, DATE/DATETIME/TIME
// -> Date, DOUBLE/REAL/FLOAT/SINGLE/NUMERIC/DECIMAL/CURRENCY -> Double,
// INTEGER/INT/LONG/SHORT/BYTE/COUNTER -> Integer, BOOLEAN/BIT/YESNO -> Boolean,
// BLOB/LONGBINARY/BINARY/IMAGE/OLEOBJECT -> Binary.
ColumnKind kindOfDeclaredType(const QString& declaredType);
// n of "TEXT(n)"/"VARCHAR(n)"/"CHAR(n)", 0 otherwise.
int maxLengthOfDeclaredType(const QString& declaredType);
ColumnInfo describeColumn(const QString& name, const QString& declaredType);

// A date text in a common form made ISO: "2024-1-5", "2024/01/05", "2024.1.5",
// "2024年1月5日", "20240105" -> "2024-01-05"; with a time ("13:45" or
// "13:45:30") -> "2024-01-05 13:45:00". nullopt when it is no valid date.
std::optional<QString> isoDateText(const QString& text);
// A number text: trimmed, optional sign, decimals, exponent, and thousands
// groups "1,234.5". nullopt when it is no number.
std::optional<double> parseNumber(const QString& text);

// The value to bind for a column of that kind. Null stays Null; "" (after
// trimming) becomes Null in date, number and Boolean columns; text columns
// take text as given. Throws Error naming the column when the value does not
// fit, e.g. "第3列的值“abc”不是数字".
QVariant convertForColumn(const QVariant& value, const ColumnInfo& column);

// A quoted SQL identifier: "name" with inner quotes doubled. Only names the
// program itself chose go into SQL this way; values are always bound.
QString quoteIdentifier(const QString& name);

// The column definition to give ALTER TABLE ... ADD COLUMN for a declared type:
// text types gain COLLATE NOCASE, so that text compares without regard to case
// like every text column of the delivered files.
QString columnDefinition(const QString& declaredType);

}  // namespace mh::dao
