// How cell values of a workbook become texts: numbers with at most 15 significant digits (a spreadsheet keeps no more,
// so 0.1 + 0.2 reads "0.3"), serial day numbers of date-formatted cells as dates, and the letters of a sheet column.
#include "SpreadsheetValues.h"

#include <QDate>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace mh::spreadsheet {

namespace {

// "yyyy-MM-dd" and "HH:mm:ss" written digit by digit: a sheet can hold
// hundreds of thousands of dates, and the locale-aware formatting is slow.
void putDigits(char*& out, int value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = char('0' + value % 10);
    value /= 10;
  }
  out += width;
}

void putDay(char*& out, const QDate& date) {
  int y = 0, m = 0, d = 0;
  date.getDate(&y, &m, &d);
  putDigits(out, y, 4);
  *out++ = '-';
  putDigits(out, m, 2);
  *out++ = '-';
  putDigits(out, d, 2);
}

void putTime(char*& out, int secondOfDay) {
  putDigits(out, secondOfDay / 3600, 2);
  *out++ = ':';
  putDigits(out, secondOfDay / 60 % 60, 2);
  *out++ = ':';
  putDigits(out, secondOfDay % 60, 2);
}

// Significant digits (no point, no trailing zeros) and the power of ten
// of the first one, laid out as the general format with 15 digits does:
// "0.0001", "123456789012", "1e+20", "5e-324".
std::to_chars_result layOutGeneral(bool negative, std::string digits, int exponent, char* first, char* last) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (exponent < -4 || exponent >= 15) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int power = std::abs(exponent);
    out += exponent < 0 ? "e-" : "e+";
    if (power < 10) out += '0';
    out += std::to_string(power);
  } else if (exponent < 0) {
    out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
  } else if (int(digits.size()) <= exponent + 1) {
    out += digits + std::string(size_t(exponent + 1) - digits.size(), '0');
  } else {
    out += digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
  }
  if (qsizetype(out.size()) > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc()};
}

// The number to 15 significant digits, as the general format writes it.
// The digits rounded are the shortest that read back as the number (the
// ones typed or stored: -770506320829526.5, 0.30000000000000004, and
// 5e-324 for the smallest number a double holds, whose exact value's
// digits, 4.94065645841247e-324, no one typed), a half going away from
// zero as spreadsheet programs round it, not to the even digit the exact
// rounding of a tie would give.
std::to_chars_result writeFifteenDigits(double value, char* first, char* last) {
  char shortest[32];
  const auto written = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
  const std::string_view text(shortest, size_t(written.ptr - shortest));
  const size_t e = text.find('e');
  const bool negative = text.front() == '-';
  const size_t from = negative ? 1 : 0;
  std::string digits;
  for (char c : text.substr(from, e - from))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  if (digits.size() > 15) {
    const bool up = digits[15] >= '5';
    digits.resize(15);
    if (up) {
      int i = 14;
      for (; i >= 0 && digits[size_t(i)] == '9'; --i) digits[size_t(i)] = '0';
      if (i >= 0) {
        ++digits[size_t(i)];
      } else {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
      }
    }
  }
  return layOutGeneral(negative, std::move(digits), exponent, first, last);
}

}  // namespace

int writeNumberText(double value, char (&out)[kNumberTextBytes]) {
  if (!std::isfinite(value)) return 0;
  if (value == 0) {  // also -0
    out[0] = '0';
    return 1;
  }
  const auto result = writeFifteenDigits(value, out, out + kNumberTextBytes);
  return int(result.ptr - out);
}

QString numberText(double value) {
  char buffer[kNumberTextBytes];
  const int length = writeNumberText(value, buffer);
  return length > 0 ? QString::fromLatin1(buffer, length) : QString();
}

std::optional<double> shownNumber(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // Whole numbers of up to 15 digits show exactly; most number cells are.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) return value;
  char buffer[64];
  const auto written = writeFifteenDigits(value, buffer, buffer + sizeof buffer);
  double shown = 0;
  if (written.ec != std::errc() || std::from_chars(buffer, written.ptr, shown).ec != std::errc()) return std::nullopt;
  if (shown == value) return value;
  if (std::fabs(value) >= 1e15) return std::nullopt;
  return shown;
}

QString exactNumberText(double value) {
  if (!std::isfinite(value)) return QString();
  // The shortest digits that give the number back, then written out
  // without an exponent where that stays readable: 1.2345678901234567E+19
  // is "12345678901234567000", 17 digits, not its binary value's 20.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view text(buffer, size_t(written.ptr - buffer));
  const size_t e = text.find('e');
  const bool negative = text.front() == '-';
  std::string digits;
  for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  if (exponent > 30 || exponent < -7) return QString::fromLatin1(text.data(), qsizetype(text.size()));
  const int whole = exponent + 1;  // digits before the point
  std::string out = negative ? "-" : "";
  if (whole <= 0)
    out += "0." + std::string(size_t(-whole), '0') + digits;
  else if (whole >= int(digits.size()))
    out += digits + std::string(size_t(whole) - digits.size(), '0');
  else
    out += digits.substr(0, size_t(whole)) + "." + digits.substr(size_t(whole));
  return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

namespace {

// 9999-12-31 in either calendar.
qint64 lastDay(bool date1904) { return date1904 ? 2957003 : 2958465; }

}  // namespace

bool isPastLastDay(double serial, bool date1904) {
  if (!std::isfinite(serial) || serial < 0) return false;
  return serial >= double(lastDay(date1904) + 1);
}

bool hasYearPastLastDay(QByteArrayView dateText) {
  const qsizetype dash = dateText.indexOf('-', 1);
  return dash > 4;
}

int writeSerialDate(double serial, bool date1904, char (&out)[kSerialDateBytes]) {
  if (!std::isfinite(serial) || serial < 0 || isPastLastDay(serial, date1904)) return 0;
  // Whole seconds, rounded, so 0.99999999 of a day is the next midnight;
  // but the last day has no next one: its last moments stay on it. Nor
  // has a time of day alone (a serial below 1 in the 1900 calendar): it
  // stays inside its day, 23:59:59 at the most.
  const qint64 lastSecond = !date1904 && serial < 1 ? 86400 - 1 : (lastDay(date1904) + 1) * 86400 - 1;
  const qint64 seconds = std::min<qint64>(std::llround(serial * 86400.0), lastSecond);
  const qint64 days = seconds / 86400;
  const int secondOfDay = int(seconds % 86400);
  char* at = out;
  // Day 0 of the 1900 calendar is no date (the day before 1900-01-01):
  // a serial on it is a time of day, midnight too.
  if (days == 0 && !date1904) {
    putTime(at, secondOfDay);
    return int(at - out);
  }
  if (!date1904 && days == 60) {
    // The 1900 calendar counts a 29 February 1900 that never was.
    std::memcpy(at, "1900-02-29", 10);
    at += 10;
  } else {
    putDay(at, date1904 ? QDate(1904, 1, 1).addDays(days)
               : days >= 61 ? QDate(1899, 12, 30).addDays(days)
                            : QDate(1899, 12, 31).addDays(days));
  }
  if (secondOfDay != 0) {
    *at++ = ' ';
    putTime(at, secondOfDay);
  }
  return int(at - out);
}

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The unit of an escape "_xHHHH_" at text[at], or -1 when none stands there.
int escapedUnit(QByteArrayView text, qsizetype at) {
  if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return -1;
  int unit = 0;
  for (qsizetype i = at + 2; i < at + 6; ++i) {
    const int d = hexDigit(text[i]);
    if (d < 0) return -1;
    unit = unit * 16 + d;
  }
  return unit;
}

void putUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool decodeEscapes(QByteArrayView text, std::string& out) {
  // Most texts hold no "_x" at all: looked for first, nothing copied.
  qsizetype at = 0;
  for (;; ++at) {
    at = text.indexOf("_x", at);
    if (at < 0) return false;
    if (escapedUnit(text, at) >= 0) break;
  }
  out.assign(text.data(), std::size_t(at));
  while (at < text.size()) {
    const int unit = escapedUnit(text, at);
    if (unit < 0) {
      out += text[at++];
      continue;
    }
    at += 7;
    char32_t c = char32_t(unit);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      const int low = escapedUnit(text, at);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + (char32_t(unit - 0xD800) << 10) + char32_t(low - 0xDC00);
        at += 7;
      } else {
        c = 0xFFFD;
      }
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      c = 0xFFFD;
    }
    putUtf8(out, c);
  }
  return true;
}

QString serialDateText(double serial, bool date1904) {
  char buffer[kSerialDateBytes];
  const int length = writeSerialDate(serial, date1904, buffer);
  return length > 0 ? QString::fromLatin1(buffer, length) : QString();
}

bool isDateFormat(int formatId, QStringView code) {
  if ((formatId >= 14 && formatId <= 22) || (formatId >= 27 && formatId <= 36) || (formatId >= 45 && formatId <= 47) ||
      (formatId >= 50 && formatId <= 58))
    return true;
  if (formatId < 164 && code.isEmpty()) return false;
  bool quoted = false;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    if (quoted) {
      if (c == u'"') quoted = false;
      continue;
    }
    if (c == u'"') {
      quoted = true;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;  // the next character is shown as it is (or is padding)
    } else if (c == u'[') {
      // [Red], [$-804], [>100] are no date parts; [h], [mm], [ss] are.
      const qsizetype close = code.indexOf(u']', i);
      if (close < 0) return false;
      const QStringView inside = code.mid(i + 1, close - i - 1);
      bool elapsed = !inside.isEmpty();
      for (QChar e : inside)
        elapsed = elapsed && (e == u'h' || e == u'H' || e == u'm' || e == u'M' || e == u's' || e == u'S');
      if (elapsed) return true;
      i = close;
    } else {
      switch (c.toLower().unicode()) {
        case u'y':
        case u'm':
        case u'd':
        case u'h':
        case u's':
          return true;
        default:
          break;
      }
    }
  }
  return false;
}

QString columnLetters(int column) {
  QString letters;
  while (column > 0) {
    const int rest = (column - 1) % 26;
    letters.prepend(QChar(u'A' + rest));
    column = (column - 1) / 26;
  }
  return letters;
}

bool parseCellReference(QStringView reference, int& column, int& row) {
  qsizetype i = 0;
  qint64 col = 0;
  while (i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 128) {
    col = col * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    if (col > 16384) return false;
    ++i;
  }
  if (i == 0 || i == reference.size()) return false;
  qint64 r = 0;
  for (; i < reference.size(); ++i) {
    const char16_t d = reference[i].unicode();
    if (d < u'0' || d > u'9') return false;
    r = r * 10 + (d - u'0');
    if (r > 1048576) return false;
  }
  if (r < 1) return false;
  column = int(col);
  row = int(r);
  return true;
}

}  // namespace mh::spreadsheet
