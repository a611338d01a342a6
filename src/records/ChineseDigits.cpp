// Digits, months, days and dates in Chinese capitals, and capitals back to digits: the conversions of the auto modes 3
// to 7 other than money.
#include "ChineseDigits.h"

#include "ChineseCapitals.h"

namespace mh {

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}  // namespace

QString DigitsAsCapitals(const QString& text) {
  QString out;
  for (const QChar c : text)
    if (isDigit(c)) out += CapitalOfDigit(c.unicode() - '0');
  return out;
}

QString MonthDayDigitsAsCapitals(const QString& text) {
  QString capitals = DigitsAsCapitals(text);
  if (capitals.isEmpty()) return capitals;
  // A month or day typed as one digit means the same as with its leading zero.
  if (capitals.size() == 1) capitals.prepend(CapitalOfDigit(0));
  if (capitals[0] != CapitalOfDigit(0)) capitals.insert(1, QStringLiteral("拾"));
  if (capitals.endsWith(CapitalOfDigit(0))) capitals.chop(1);
  return capitals;
}

namespace {
// Capitals of 1..31 as they stand on dated bills: the units digit after "零"
// below ten, after "壹拾", "贰拾" or "叁拾" from ten up.
QString smallNumberCapital(int n) {
  if (n < 10) return QString(CapitalOfDigit(0)) + CapitalOfDigit(n);
  QString s = QString(CapitalOfDigit(n / 10)) + QStringLiteral("拾");
  if (n % 10) s += CapitalOfDigit(n % 10);
  return s;
}
}  // namespace

QString MonthCapital(int month) { return month >= 1 && month <= 12 ? smallNumberCapital(month) : QString(); }

QString DayCapital(int day) { return day >= 1 && day <= 31 ? smallNumberCapital(day) : QString(); }

namespace {
QString capitalDigitsOneByOne(const QString& t) {
  QString digits;
  for (const QChar c : t) {
    const int k = DigitOfCapital(c);
    if (k >= 0) digits += QChar(char16_t(u'0' + k));
  }
  return digits.isEmpty() ? QStringLiteral("0") : digits;
}
}  // namespace

QString CapitalsAsDigits(const QString& text) {
  const QString t = text.trimmed();
  static const QString units = QStringLiteral("拾佰仟万亿");
  bool hasUnits = false;
  for (const QChar c : t)
    if (units.contains(c)) hasUnits = true;

  if (!hasUnits) return capitalDigitsOneByOne(t);

  // Read as a number: digits multiply the unit that follows them; 万 and 亿
  // close a group. The groups are kept as exact integers; a text too long for
  // 64 bits falls back to its digits.
  qint64 total = 0;    // whole 亿 groups
  qint64 wanPart = 0;  // 万 groups within the current 亿
  qint64 section = 0;  // below 万
  qint64 digit = 0;
  bool digitPending = false;
  bool overflow = false;
  auto mulAdd = [&overflow](qint64 a, qint64 m, qint64 b) {
    qint64 r;
    if (__builtin_mul_overflow(a, m, &r) || __builtin_add_overflow(r, b, &r)) overflow = true;
    return r;
  };
  for (const QChar c : t) {
    const int k = DigitOfCapital(c);
    if (k >= 0) {
      digit = k;
      digitPending = k != 0;
      continue;
    }
    qint64 unit = 0;
    if (c == u'拾') unit = 10;
    else if (c == u'佰') unit = 100;
    else if (c == u'仟') unit = 1000;
    if (unit) {
      // "拾伍" is fifteen: a 拾 without its digit counts one ten.
      const qint64 times = digitPending ? digit : (unit == 10 ? 1 : 0);
      section = mulAdd(times, unit, section);
      digit = 0;
      digitPending = false;
    } else if (c == u'万') {
      wanPart = mulAdd(mulAdd(section, 1, digit), 10000, wanPart);
      section = digit = 0;
      digitPending = false;
    } else if (c == u'亿') {
      total = mulAdd(mulAdd(mulAdd(total, 1, wanPart), 1, mulAdd(section, 1, digit)), 100000000, 0);
      wanPart = section = digit = 0;
      digitPending = false;
    }
  }
  const qint64 value = mulAdd(mulAdd(total, 1, wanPart), 1, mulAdd(section, 1, digit));
  if (overflow) return capitalDigitsOneByOne(t);
  return QString::number(value);
}

}  // namespace mh
