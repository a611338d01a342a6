#pragma once
// The capitals (大写) of the digits as bills and cheques write them, one table
// for the amounts in capitals and for the digit and date capitals.
#include <QChar>

namespace mh {

// The capital of digit 0..9: 零 壹 贰 叁 肆 伍 陆 柒 捌 玖.
QChar CapitalOfDigit(int digit);
// The digit 0..9 a capital stands for, -1 for any other character.
int DigitOfCapital(QChar capital);

}  // namespace mh
