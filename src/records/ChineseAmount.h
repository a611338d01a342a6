#pragma once
// Amounts of money in the Chinese capital form printed on bills and cheques:
// 1234.56 -> 壹仟贰佰叁拾肆元伍角陆分, 100 -> 壹佰元整.
#include <QString>

namespace mh {

class DecimalNumber;

// The message shown for an amount of one trillion yuan or more.
inline constexpr const char* kAmountTooLargeMessage = "数位超过千亿,不能转为大写.";

// The capitals of an amount given as decimal text (IsNumericText: grouping,
// sign and exponent allowed). The amount is rounded to whole fen, a half fen
// away from zero. Zero gives "零元整"; a negative amount "负" and the capitals
// of its magnitude. An amount of one trillion yuan or more gives "" and sets
// tooLarge (the caller shows the message above, OK button, no icon); a text
// that is no number gives "". Shows nothing itself.
QString AmountInCapitals(const QString& amountText, bool* tooLarge = nullptr);
QString AmountInCapitals(const DecimalNumber& amount, bool* tooLarge = nullptr);

}  // namespace mh
