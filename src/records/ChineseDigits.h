#pragma once
// Digits, months, days and dates in Chinese capitals, and capitals back to
// digits: the conversions of the auto modes 3 to 7 other than money.
#include <QString>

namespace mh {

// Every digit 0-9 of the text as its capital, every other character dropped:
// "2018-03" -> "贰零壹捌零叁".
QString DigitsAsCapitals(const QString& text);

// A two-digit month or day number in capitals: "12" -> 壹拾贰, "10" -> 壹拾,
// "20" -> 贰拾, "05" -> 零伍, "00" -> 零. A single digit is read as a month or
// day with a leading zero ("3" -> 零叁). "" when the text holds no digit.
QString MonthDayDigitsAsCapitals(const QString& text);

// Month 1..12 as "零壹".."零玖", "壹拾", "壹拾壹", "壹拾贰"; "" outside 1..12.
QString MonthCapital(int month);
// Day 1..31 ("零壹".."零玖", "壹拾", "壹拾壹".., "叁拾壹"); "" outside 1..31.
QString DayCapital(int day);

// Capitals back to digits. With the units 拾佰仟万亿 the capitals are read as
// a number (壹佰 -> 100, 壹仟零壹拾 -> 1010, 贰拾 -> 20); without them digit by
// digit (壹贰叁 -> 123). Other characters are dropped; "0" when nothing is left.
QString CapitalsAsDigits(const QString& text);

}  // namespace mh
