#pragma once
// How numbers and dates are read and written wherever the program turns a
// block's text into a value and back: one set of rules for the formula
// engine, the statistic-role checks and the record columns.
#include <QDate>
#include <QString>
#include <optional>

namespace mh {

// True for a number as users type it: blanks around, an optional sign, digits
// with optional "," thousands grouping, one point, an optional exponent
// ("12", "-3.5", "1,234.50", "12.", ".5", "1E5"). "", "12元" and "1,2,3" are
// not numbers: what passes here is what a number column of a record stores.
bool IsNumericText(const QString& text);

// The value of a numeric text (IsNumericText), else nullopt.
std::optional<double> NumberFromText(const QString& text);

// A number as the program writes it: "." as point, no grouping, "-" for
// negatives, at most 15 significant digits, no zero before the point of a
// fraction (".25", "-.25"), no point for whole numbers ("12"), and the exponent
// form for magnitudes from 1E+15 up and below 1E-04 ("1E+16", "1E-05").
// Not-a-number and infinities give "".
QString NumberToText(double value);

// The value rounded to the given decimals (0..15), a half away from zero,
// written with exactly that many decimals: 3.14159 -> "3.14", 2.5 -> "2.50",
// 2.5 with 0 decimals -> "3", -2.5 -> "-3". Rounds the value's written
// decimal form, so 2.675 gives 2.68 as the user expects.
QString RoundedText(double value, int decimals);

// The short date form used for dates the program fills in: "2018-03-17".
QString ShortDateText(const QDate& date);

// Reads a date as the record columns take it: year, month and day separated
// by "-", "/" or "." ("2018-03-17", "2018/3/17"), written "2018年3月17日" or
// run together "20180317", in half- or full-width digits, optionally followed
// by a time of day (" 10:00", "T10:00"); the year has four digits. nullopt
// for anything else and for days or times that do not exist (2018-02-30).
std::optional<QDate> DateFromText(const QString& text);
inline bool IsDateText(const QString& text) { return DateFromText(text).has_value(); }

}  // namespace mh
