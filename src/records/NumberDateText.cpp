// How numbers and dates are read and written wherever the program turns a block's text into a value and back: one set
// of rules for the formula engine, the statistic-role checks and the record columns.
#include "NumberDateText.h"

#include <cmath>

#include "DecimalNumber.h"
#include "platform/DaoTypes.h"

namespace mh {

bool IsNumericText(const QString& text) { return DecimalNumber::parse(text).has_value(); }

std::optional<double> NumberFromText(const QString& text) {
  const auto d = DecimalNumber::parse(text);
  if (!d) return std::nullopt;
  const double v = d->toDouble();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

QString NumberToText(double value) {
  if (!std::isfinite(value)) return QString();
  if (value == 0) return QStringLiteral("0");  // also for -0
  // 'g' with 15 digits switches to the exponent form exactly at 1E+15 and
  // below 1E-04, and writes whole numbers without a point.
  QString s = QString::number(value, 'g', 15);
  s.replace(QLatin1Char('e'), QLatin1Char('E'));
  if (s.startsWith(QLatin1String("0.")))
    s.remove(0, 1);
  else if (s.startsWith(QLatin1String("-0.")))
    s.remove(1, 1);
  return s;
}

QString RoundedText(double value, int decimals) {
  decimals = qBound(0, decimals, 15);
  const auto d = DecimalNumber::parse(NumberToText(value));
  if (!d) return QString();
  return d->rounded(decimals).toText(decimals);
}

QString ShortDateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

std::optional<QDate> DateFromText(const QString& text) {
  // The record columns' own reader, so that whatever a date column stores is
  // a date everywhere else too.
  const auto iso = dao::isoDateText(text);
  if (!iso) return std::nullopt;
  return QDate::fromString(iso->left(10), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace mh
