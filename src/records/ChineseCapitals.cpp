// The capitals (大写) of the digits as bills and cheques write them, one table for the amounts in capitals and for the
// digit and date capitals.
#include "ChineseCapitals.h"

#include <QString>

namespace mh {

namespace {
const QString kCapitalDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
}  // namespace

QChar CapitalOfDigit(int digit) { return kCapitalDigits.at(digit); }

int DigitOfCapital(QChar capital) { return int(kCapitalDigits.indexOf(capital)); }

}  // namespace mh
