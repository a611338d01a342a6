#pragma once
// How cell values of a workbook become texts: numbers with at most 15
// significant digits (a spreadsheet keeps no more, so 0.1 + 0.2 reads "0.3";
// a half rounds away from zero),
// serial day numbers of date-formatted cells as dates, and the letters of a
// sheet column.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <string>

namespace mh::spreadsheet {

// "0.3", "12", "-4.5", "1.23456789012346e+17"; never a locale's separators.
QString numberText(double value);
// The same text written into out (ASCII); its length, 0 for no finite number.
constexpr int kNumberTextBytes = 32;
int writeNumberText(double value, char (&out)[kNumberTextBytes]);
// A number cell's value as a number column keeps it: the number the cell
// shows (15 significant digits, so 0.30000000000000004 is kept as 0.3).
// nullopt when showing it drops digits of its whole part (1234567890123456
// shows as 1.23456789012346e+15) or it is no finite number: such a cell
// cannot be kept as it is.
std::optional<double> shownNumber(double value);
// The shortest text that reads back as exactly this number:
// "1234567890123456", "0.30000000000000004".
QString exactNumberText(double value);
// The serial day number of a date-formatted cell: "yyyy-MM-dd" for whole
// days, "HH:mm:ss" for a time of day (a serial below 1 in the 1900
// calendar, so 0 is "00:00:00"), else both. date1904 counts days from
// 1904-01-01 instead of the 1900 calendar. "" when the number is no date
// (negative, not finite or past 9999-12-31; a moment of that day whose
// seconds round up stays on it).
QString serialDateText(double serial, bool date1904);
// The same text written into out (ASCII); its length, 0 for no date.
constexpr int kSerialDateBytes = 19;
int writeSerialDate(double serial, bool date1904, char (&out)[kSerialDateBytes]);
// Whether the serial day number names a moment past 9999-12-31 (2958466
// or more in the 1900 calendar): a date no column keeps.
bool isPastLastDay(double serial, bool date1904);
// Whether a date text ("10000-01-01") has a year of more than four digits.
bool hasYearPastLastDay(QByteArrayView dateText);
// A text of the workbook format's escapes decoded: "_xHHHH_" is the UTF-16
// unit HHHH (a pair of them one character outside the basic plane, a unit
// left alone U+FFFD), so "_x0041_B_x000D_" is "AB" and a carriage return,
// and "_x005F_" an underscore, which keeps the next "x0041_" as it is. out
// receives the decoded UTF-8; false (out untouched) when the text holds no
// escape.
bool decodeEscapes(QByteArrayView utf8, std::string& out);
// Whether a number format shows dates or times: the built-in formats 14-22,
// 27-36, 45-47 and 50-58, or a format code with day, month, year, hour or
// second letters outside quoted text and colour or locale brackets.
bool isDateFormat(int formatId, QStringView formatCode);
// "A", "Z", "AA" ... for column 1, 26, 27 ...
QString columnLetters(int column);
// Splits a cell reference "BC12" into column 55 and row 12; false when it is
// not one.
bool parseCellReference(QStringView reference, int& column, int& row);

}  // namespace mh::spreadsheet
