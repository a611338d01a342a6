// Amounts of money in the Chinese capital form printed on bills and cheques: 1234.56 -> 壹仟贰佰叁拾肆元伍角陆分, 100 -> 壹佰元整.
#include "ChineseAmount.h"

#include "ChineseCapitals.h"
#include "DecimalNumber.h"

namespace mh {

namespace {

// Units of the positions 1..13 counted leftwards from the 角 digit.
const QString kUnits = QStringLiteral("角元拾佰仟万拾佰仟亿拾佰仟");
constexpr int kMaxFenDigits = 14;

QChar capital(QChar digit) { return CapitalOfDigit(digit.unicode() - '0'); }

// fen: the amount in whole fen as digits without leading zeros, at most 14.
QString capitalsOfFen(const QString& fen) {
  if (fen == QLatin1String("0")) return QStringLiteral("零元整");
  QString result;
  const QChar fenDigit = fen.back();
  if (fenDigit != QLatin1Char('0'))
    result = QString(capital(fenDigit)) + QStringLiteral("分");
  else
    result = QStringLiteral("整");
  const QString rest = fen.left(fen.size() - 1);
  // Walk the remaining digits from the right; position 1 is the 角 digit.
  int position = 1;
  for (qsizetype k = rest.size() - 1; k >= 0; --k, ++position) {
    const QChar d = rest[k];
    if (d != QLatin1Char('0')) {
      result.prepend(QString(capital(d)) + kUnits[position - 1]);
      continue;
    }
    // A run of zeros is written once: one "零", after the 亿, 万 and 元 units
    // that fall inside it. 万 belongs to the run only when the digit ending
    // the run is in the 万 group (positions 7 to 9); otherwise 亿 carries it.
    qsizetype runStart = k;
    while (runStart > 0 && rest[runStart - 1] == QLatin1Char('0')) --runStart;
    const int runFirst = position;
    const int runLast = position + int(k - runStart);
    const int endingPosition = runLast + 1;  // the non-zero digit left of the run
    result.prepend(QStringLiteral("零"));
    for (int p = runFirst; p <= runLast; ++p) {
      if (p == 2 || p == 10 || (p == 6 && endingPosition >= 7 && endingPosition <= 9))
        result.prepend(kUnits[p - 1]);
    }
    position = runLast;
    k = runStart;
  }
  if (result.endsWith(QStringLiteral("零整"))) result = result.left(result.size() - 2) + QStringLiteral("整");
  return result;
}

}  // namespace

QString AmountInCapitals(const DecimalNumber& amount, bool* tooLarge) {
  const QString fen = amount.magnitude().rounded(2).shifted(2).wholeDigits();
  if (tooLarge) *tooLarge = fen.size() > kMaxFenDigits;
  if (fen.size() > kMaxFenDigits) return QString();
  const QString capitals = capitalsOfFen(fen);
  if (amount.isNegative() && fen != QLatin1String("0")) return QStringLiteral("负") + capitals;
  return capitals;
}

QString AmountInCapitals(const QString& amountText, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  const auto amount = DecimalNumber::parse(amountText);
  if (!amount) return QString();
  return AmountInCapitals(*amount, tooLarge);
}

}  // namespace mh
