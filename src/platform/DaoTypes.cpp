// Column types of the database files and the conversion of a value for the column it is written to.
#include "platform/DaoTypes.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

#include "platform/DaoError.h"

namespace mh::dao {

namespace {

// Upper-cases the type, drops everything from the first "(" on and collapses runs of white space,
// so " double  precision(10) " becomes "DOUBLE PRECISION".
QString baseTypeName(const QString& declaredType) {
  QString t = declaredType.trimmed().toUpper();
  const int paren = t.indexOf('(');
  if (paren >= 0) t = t.left(paren);
  // "DOUBLE PRECISION", "LONG TEXT" ...: the first word decides, except for
  // a few two-word names that mean text or binary.
  t = t.simplified();
  return t;
}

// A name matches only as a whole first word: "INT" matches "INT UNSIGNED" but not "INTERVAL", and
// "DATE" does not match "DATETIME", which is listed on its own.
bool startsWithAny(const QString& t, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (t == QLatin1String(n) || t.startsWith(QLatin1String(n) + ' ')) return true;
  return false;
}

// Keeps error messages short: text over 30 characters is cut to its first 30 plus an ellipsis.
QString shortForMessage(const QString& text) {
  return text.size() > 30 ? text.left(30) + QStringLiteral("…") : text;
}

}  // namespace

ColumnKind kindOfDeclaredType(const QString& declaredType) {
  const QString t = baseTypeName(declaredType);
  // An empty declared type, as the engine reports for an expression column, has no kind.
  if (t.isEmpty()) return ColumnKind::Other;
  // The order of these checks matters: Text is tried first, so "LONG TEXT" is Text even though
  // "LONG" on its own is Integer.
  if (startsWithAny(t, {"TEXT", "VARCHAR", "CHAR", "NVARCHAR", "NCHAR", "MEMO", "LONGTEXT", "LONG TEXT", "STRING",
                        "CLOB"}))
    return ColumnKind::Text;
  if (startsWithAny(t, {"DATE", "DATETIME", "TIME", "TIMESTAMP"})) return ColumnKind::Date;
  if (startsWithAny(t, {"DOUBLE", "REAL", "FLOAT", "SINGLE", "NUMERIC", "DECIMAL", "CURRENCY", "MONEY"}))
    return ColumnKind::Double;
  if (startsWithAny(t, {"INTEGER", "INT", "LONG", "SHORT", "SMALLINT", "BYTE", "TINYINT", "BIGINT", "COUNTER",
                        "AUTOINCREMENT"}))
    return ColumnKind::Integer;
  if (startsWithAny(t, {"BOOLEAN", "BOOL", "BIT", "YESNO", "LOGICAL"})) return ColumnKind::Boolean;
  if (startsWithAny(t, {"BLOB", "LONGBINARY", "BINARY", "VARBINARY", "IMAGE", "OLEOBJECT", "GENERAL"}))
    return ColumnKind::Binary;
  return ColumnKind::Other;
}

int maxLengthOfDeclaredType(const QString& declaredType) {
  // Compiled once, and anchored at the start. Only these names with a size give a limit, so
  // "VARCHAR(50)" gives 50, while "MEMO" and "STRING(10)" give 0.
  static const QRegularExpression re(QStringLiteral("^\\s*(N?VARCHAR|N?CHAR|TEXT)\\s*\\(\\s*(\\d+)\\s*\\)"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(declaredType);
  return m.hasMatch() ? m.captured(2).toInt() : 0;
}

ColumnInfo describeColumn(const QString& name, const QString& declaredType) {
  ColumnInfo c;
  c.name = name;
  c.declaredType = declaredType;
  c.kind = kindOfDeclaredType(declaredType);
  // Only text columns get a length limit; for every other kind it stays 0.
  c.maxLength = c.kind == ColumnKind::Text ? maxLengthOfDeclaredType(declaredType) : 0;
  return c;
}

std::optional<QString> isoDateText(const QString& input) {
  // Full-width digits and separators are common in Chinese input.
  QString text;
  text.reserve(input.size());
  // Maps full-width ASCII forms to plain ASCII by subtracting the offset: U+FF11 minus 0xFEE0 is
  // U+0031, "1". The ideographic space becomes an ordinary space.
  for (QChar ch : input.trimmed()) {
    const ushort u = ch.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E)
      text += QChar(u - 0xFEE0);
    else if (u == 0x3000)
      text += ' ';
    else
      text += ch;
  }
  // Matches a year, month and day with -, /, . or the Chinese unit signs, then an optional time
  // after white space or "T". Seconds are optional and fractional seconds are dropped: "2024年1月5日
  // 13时45分30秒" gives "2024-01-05 13:45:30".
  static const QRegularExpression separated(
      QStringLiteral("^(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?"
                     "(?:(?:\\s+|T)(\\d{1,2})\\s*[:时]\\s*(\\d{1,2})(?:\\s*[:分]\\s*(\\d{1,2})(?:\\.\\d+)?\\s*秒?)?)?$"));
  // Matches eight digits with no separators and an optional time, which must use colons: "20240105
  // 9:05" gives "2024-01-05 09:05:00".
  static const QRegularExpression compact(
      QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
  auto m = separated.match(text);
  if (!m.hasMatch()) m = compact.match(text);
  if (!m.hasMatch()) return std::nullopt;
  // QDate rejects a day that does not exist, so "2023-02-30" yields nullopt rather than a
  // rolled-over date.
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  if (!date.isValid()) return std::nullopt;
  if (m.captured(4).isEmpty()) return date.toString(QStringLiteral("yyyy-MM-dd"));
  // Missing seconds count as 0. An hour such as 25 makes the QTime invalid, and the whole text is
  // refused.
  const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
  if (!time.isValid()) return std::nullopt;
  return date.toString(QStringLiteral("yyyy-MM-dd")) + ' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

std::optional<double> parseNumber(const QString& input) {
  QString text = input.trimmed();
  static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
  // The grouped form is tried first because the plain pattern allows no comma. "1,234.5" loses its
  // commas; "12,34" fits neither pattern and is refused.
  if (grouped.match(text).hasMatch())
    text.remove(',');
  else if (!plain.match(text).hasMatch())
    return std::nullopt;
  bool ok = false;
  const double d = text.toDouble(&ok);
  // An exponent too large for a double, such as "1e999", fails here instead of returning infinity.
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return d;
}

namespace {

// "yyyy-MM-dd" of a real day, four-digit year, nothing around it.
bool isPlainIsoDay(const QString& text) {
  // A quick check without a regex, because an import passes one of these texts per cell. A year
  // with a leading zero, such as "0999-01-05", is not taken here and goes on to the full parse.
  if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return false;
  int parts[3] = {0, 0, 0};
  const int from[3] = {0, 5, 8};
  const int length[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p)
    for (int i = from[p]; i < from[p] + length[p]; ++i) {
      const char16_t d = text[i].unicode();
      if (d < u'0' || d > u'9') return false;
      parts[p] = parts[p] * 10 + (d - u'0');
    }
  return parts[0] >= 1000 && QDate::isValid(parts[0], parts[1], parts[2]);
}

}  // namespace

QVariant convertForColumn(const QVariant& value, const ColumnInfo& column) {
  // Null stays Null for every kind, before any type check.
  if (!value.isValid() || value.isNull()) return QVariant();
  // Builds the Error but does not throw it; each caller writes "throw refuse(...)".
  const auto refuse = [&](const QString& what) -> Error {
    return Error(column.name + QStringLiteral("的值“") + shortForMessage(value.toString()) + QStringLiteral("”") +
                 what);
  };
  const int type = value.typeId();
  switch (column.kind) {
    case ColumnKind::Text:
    case ColumnKind::Other: {
      // A Binary-like value passes through unchanged only for an Other column; a text column turns
      // it into text.
      if (type == QMetaType::QByteArray && column.kind == ColumnKind::Other) return value;
      QString text;
      if (type == QMetaType::QDate)
        text = value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
      else if (type == QMetaType::QDateTime)
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      else if (column.kind == ColumnKind::Other)
        return value;
      else
        text = value.toString();
      // The limit counts QString units, so a character outside the Basic Multilingual Plane counts
      // as two.
      if (column.maxLength > 0 && text.size() > column.maxLength)
        throw Error(column.name + QStringLiteral("的值超过") + QString::number(column.maxLength) +
                    QStringLiteral("个字符"));
      return text;
    }
    case ColumnKind::Date: {
      if (type == QMetaType::QDate) {
        const QDate date = value.toDate();
        if (!date.isValid()) throw refuse(QStringLiteral("不是日期"));
        // Written by hand for four-digit years (the same text QDate makes,
        // without its format parser): an import stores one per cell.
        if (date.year() >= 1000 && date.year() <= 9999) {
          // Example: 2024-01-05 gives y=2024, m=1, d=5, which are written digit by digit as
          // "2024-01-05".
          int y = 0, m = 0, d = 0;
          date.getDate(&y, &m, &d);
          const char16_t text[10] = {char16_t(u'0' + y / 1000),     char16_t(u'0' + y / 100 % 10),
                                     char16_t(u'0' + y / 10 % 10),  char16_t(u'0' + y % 10),
                                     u'-',                          char16_t(u'0' + m / 10),
                                     char16_t(u'0' + m % 10),       u'-',
                                     char16_t(u'0' + d / 10),       char16_t(u'0' + d % 10)};
          return QString(reinterpret_cast<const QChar*>(text), 10);
        }
        return date.toString(QStringLiteral("yyyy-MM-dd"));
      }
      if (type == QMetaType::QDateTime) {
        if (!value.toDateTime().isValid()) throw refuse(QStringLiteral("不是日期"));
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      }
      if (type == QMetaType::QString) {
        // Already "yyyy-MM-dd" (what an import hands over for each date
        // cell): kept as it is, the same text the parse below would make.
        const QString& given = *static_cast<const QString*>(value.constData());
        if (isPlainIsoDay(given)) return value;
      }
      const QString text = value.toString().trimmed();
      // Blank text becomes Null instead of being refused.
      if (text.isEmpty()) return QVariant();
      if (auto iso = isoDateText(text)) return *iso;
      throw refuse(QStringLiteral("不是日期"));
    }
    case ColumnKind::Double: {
      if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
          type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong) {
        const double d = value.toDouble();
        // NaN and infinity are refused even when they arrive already as numbers.
        if (!std::isfinite(d)) throw refuse(QStringLiteral("不是数字"));
        return d;
      }
      const QString text = value.toString().trimmed();
      if (text.isEmpty()) return QVariant();
      if (auto d = parseNumber(text)) return *d;
      throw refuse(QStringLiteral("不是数字"));
    }
    case ColumnKind::Integer: {
      if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
          type == QMetaType::Bool || type == QMetaType::Short || type == QMetaType::UShort)
        return value.toLongLong();
      if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = value.toDouble();
        // Magnitudes above 9.0e15 are refused. Anything else is rounded by nearbyint, which under
        // the default rounding mode takes 2.5 to 2 and 3.5 to 4.
        if (!std::isfinite(d) || std::fabs(d) > 9.0e15) throw refuse(QStringLiteral("不是整数"));
        return static_cast<qlonglong>(std::nearbyint(d));
      }
      const QString text = value.toString().trimmed();
      if (text.isEmpty()) return QVariant();
      bool ok = false;
      // Text must be a whole number: "+5" is accepted, "12.0" and "1,000" are refused.
      const qlonglong n = text.toLongLong(&ok);
      if (ok) return n;
      throw refuse(QStringLiteral("不是整数"));
    }
    case ColumnKind::Boolean: {
      if (type == QMetaType::Bool) return value.toBool() ? 1 : 0;
      if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double)
        return value.toDouble() != 0 ? 1 : 0;
      const QString text = value.toString().trimmed().toLower();
      if (text.isEmpty()) return QVariant();
      // "-1" is taken as yes as well as "1". The Chinese words for yes and no are accepted beside
      // the English ones.
      if (text == "true" || text == "yes" || text == "y" || text == "1" || text == "-1" || text == QStringLiteral("是"))
        return 1;
      if (text == "false" || text == "no" || text == "n" || text == "0" || text == QStringLiteral("否")) return 0;
      throw refuse(QStringLiteral("不是是/否值"));
    }
    case ColumnKind::Binary:
      if (type == QMetaType::QByteArray) return value;
      throw refuse(QStringLiteral("不是二进制数据"));
  }
  // Reached only for a kind value outside the enumeration, which is passed through unchanged.
  return value;
}

QString quoteIdentifier(const QString& name) {
  QString q = name;
  // Inner quotes are doubled: a"b becomes "a""b".
  q.replace('"', QStringLiteral("\"\""));
  return '"' + q + '"';
}

QString columnDefinition(const QString& declaredType) {
  const QString t = declaredType.trimmed();
  // Non-text types, and text types that already carry a COLLATE clause, are returned trimmed and
  // otherwise unchanged. So "DATE" stays "DATE", while "TEXT(50) NOT NULL" becomes "TEXT(50) NOT
  // NULL COLLATE NOCASE".
  if (kindOfDeclaredType(t) != ColumnKind::Text || t.contains(QStringLiteral("COLLATE"), Qt::CaseInsensitive))
    return t;
  // A COLLATE clause may follow any other constraint, so it simply goes last.
  return t + QStringLiteral(" COLLATE NOCASE");
}

}  // namespace mh::dao
