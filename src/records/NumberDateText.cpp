#include "NumberDateText.h"

#include <QRegularExpression>
#include <cmath>

#include "DecimalNumber.h"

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
  static const QRegularExpression numeric(
      QStringLiteral("^\\s*(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?)?\\s*$"));
  static const QRegularExpression written(
      QStringLiteral("^\\s*(\\d{4})年(\\d{1,2})月(\\d{1,2})日(?:\\s*\\d{1,2}:\\d{2}(?::\\d{2})?)?\\s*$"));
  QRegularExpressionMatch m = numeric.match(text);
  int year = 0, month = 0, day = 0;
  if (m.hasMatch()) {
    year = m.captured(1).toInt();
    month = m.captured(3).toInt();
    day = m.captured(4).toInt();
  } else {
    m = written.match(text);
    if (!m.hasMatch()) return std::nullopt;
    year = m.captured(1).toInt();
    month = m.captured(2).toInt();
    day = m.captured(3).toInt();
  }
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

}  // namespace mh
