// An exact decimal number read from text: sign, digits and a power of ten.
#include "DecimalNumber.h"

#include <QStringView>

namespace mh {

namespace {
// Exponents beyond this are no amount anybody types; refusing them keeps the
// digit strings small.
constexpr int kMaxExponent = 400;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}  // namespace

// Collects every mantissa digit in order and counts those after the point, so the value is digits
// × 10^(exponent − fractionDigits). For example, "1,234.50" gives digits "123450", 2 fraction
// digits and exponent −2, which normalises to 12345 × 10^−1.
std::optional<DecimalNumber> DecimalNumber::parse(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  const int n = t.size();
  DecimalNumber d;
  if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
    d.negative_ = t[i] == QLatin1Char('-');
    ++i;
  }
  QString digits;
  int fractionDigits = 0;
  bool seenPoint = false;
  int mantissaDigits = 0;
  // Digit grouping as the record columns accept it: thousands only
  // ("1,234,567.5"), never together with an exponent.
  bool grouped = false;
  int groupDigits = 0;  // digits of the whole part since the last ","
  for (; i < n; ++i) {
    const QChar c = t[i];
    if (isDigit(c)) {
      digits += c;
      ++mantissaDigits;
      if (seenPoint)
        ++fractionDigits;
      else
        ++groupDigits;
    } else if (c == QLatin1Char('.') && !seenPoint) {
      // A point after grouping needs a full last group, so "1,23.5" is refused.
      if (grouped && groupDigits != 3) return std::nullopt;
      seenPoint = true;
    } else if (c == QLatin1Char(',') && !seenPoint && groupDigits > 0) {
      // The first "," may follow one to three digits; each later one needs exactly three since the
      // previous one. "1234,5" and "1,2,3" are refused.
      if (grouped ? groupDigits != 3 : groupDigits > 3) return std::nullopt;
      grouped = true;
      groupDigits = 0;
    } else {
      // Any other character ends the mantissa. It passes only if an exponent follows; otherwise
      // the i != n check refuses it.
      break;
    }
  }
  // A sign or point alone is no number.
  if (mantissaDigits == 0) return std::nullopt;
  // "1,23" ends on a short group and is refused.
  if (grouped && !seenPoint && groupDigits != 3) return std::nullopt;
  int exponent = 0;
  if (i < n && (t[i] == QLatin1Char('E') || t[i] == QLatin1Char('e'))) {
    if (grouped) return std::nullopt;
    ++i;
    bool expNegative = false;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
      expNegative = t[i] == QLatin1Char('-');
      ++i;
    }
    int expDigits = 0;
    for (; i < n && isDigit(t[i]); ++i) {
      exponent = exponent * 10 + (t[i].unicode() - '0');
      // Checked after each digit, so the int cannot overflow; "1E401" is refused.
      if (exponent > kMaxExponent) return std::nullopt;
      ++expDigits;
    }
    if (expDigits == 0) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  if (i != n) return std::nullopt;
  d.digits_ = digits;
  d.exponent_ = exponent - fractionDigits;
  d.normalise();
  return d;
}

void DecimalNumber::normalise() {
  int lead = 0;
  while (lead < digits_.size() - 1 && digits_[lead] == QLatin1Char('0')) ++lead;
  digits_.remove(0, lead);
  // Trailing zeros move into the exponent so that every value has one form.
  int trail = 0;
  while (trail < digits_.size() - 1 && digits_[digits_.size() - 1 - trail] == QLatin1Char('0')) ++trail;
  if (trail > 0) {
    digits_.chop(trail);
    exponent_ += trail;
  }
  // Zero gets a single form: "-0.00" ends as "0", exponent 0, not negative.
  if (isZero()) {
    exponent_ = 0;
    negative_ = false;
  }
}

DecimalNumber DecimalNumber::magnitude() const {
  DecimalNumber d = *this;
  d.negative_ = false;
  return d;
}

DecimalNumber DecimalNumber::shifted(int places) const {
  DecimalNumber d = *this;
  // Zero keeps exponent 0 so that the form from normalise holds.
  if (!d.isZero()) d.exponent_ += places;
  return d;
}

DecimalNumber DecimalNumber::rounded(int decimals) const {
  if (exponent_ >= -decimals) return *this;
  // For example, 0.125 is "125" × 10^−3; rounded(2) drops 1 digit, keeps "12", sees '5' and gives
  // "13" × 10^−2.
  const int drop = -decimals - exponent_;  // digits cut off on the right
  DecimalNumber d = *this;
  // Every cut-off digit left of digits_ is a zero, so the value is below half a unit: 0.0004
  // rounded(2) is 0.
  if (drop > digits_.size()) {
    d.digits_ = QStringLiteral("0");
    d.exponent_ = 0;
    d.normalise();
    return d;
  }
  QString kept = digits_.left(digits_.size() - drop);
  const bool roundUp = digits_[digits_.size() - drop] >= QLatin1Char('5');
  // With every digit cut (0.005 to 2 decimals), "0" gives the carry a place: the result is 0.01.
  if (kept.isEmpty()) kept = QStringLiteral("0");
  if (roundUp) {
    int k = kept.size() - 1;
    while (k >= 0 && kept[k] == QLatin1Char('9')) {
      kept[k] = QLatin1Char('0');
      --k;
    }
    // A carry through all nines adds a digit: "99" becomes "100".
    if (k < 0)
      kept.prepend(QLatin1Char('1'));
    else
      kept[k] = QChar(kept[k].unicode() + 1);
  }
  d.digits_ = kept;
  d.exponent_ = -decimals;
  d.normalise();
  return d;
}

QString DecimalNumber::wholeDigits() const {
  // Exponent zeros are written out: "12" × 10^2 gives "1200".
  if (exponent_ >= 0) return isZero() ? digits_ : digits_ + QString(exponent_, QLatin1Char('0'));
  const int wholeCount = digits_.size() + exponent_;
  // "12345" × 10^−2 gives "123".
  return wholeCount > 0 ? digits_.left(wholeCount) : QStringLiteral("0");
}

QString DecimalNumber::toText(int minDecimals) const {
  QString whole = wholeDigits();
  QString fraction;
  if (exponent_ < 0) {
    const int fractionCount = -exponent_;
    fraction = digits_.right(qMin(fractionCount, int(digits_.size())));
    // Too few digits for the fraction are padded in front: "5" × 10^−2 gives "05".
    fraction.prepend(QString(fractionCount - fraction.size(), QLatin1Char('0')));
  }
  if (fraction.size() < minDecimals) fraction += QString(minDecimals - fraction.size(), QLatin1Char('0'));
  QString out = isNegative() ? QStringLiteral("-") : QString();
  out += whole;
  if (!fraction.isEmpty()) out += QLatin1Char('.') + fraction;
  return out;
}

double DecimalNumber::toDouble() const {
  // The number is built as exact scientific text, such as "-125e-3".
  QString t = (isNegative() ? QStringLiteral("-") : QString()) + digits_ + QLatin1Char('e') +
              QString::number(exponent_);
  return t.toDouble();  // QString::toDouble reads the C locale whatever the user's locale
}

}  // namespace mh
