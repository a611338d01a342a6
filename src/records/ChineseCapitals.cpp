#include "ChineseCapitals.h"

#include <QString>

namespace mh {

namespace {
const QString kCapitalDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
}  // namespace

QChar CapitalOfDigit(int digit) { return kCapitalDigits.at(digit); }

int DigitOfCapital(QChar capital) { return int(kCapitalDigits.indexOf(capital)); }

}  // namespace mh
