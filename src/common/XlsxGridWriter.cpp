// Writes grid rows into a new .xlsx workbook, one sheet, streamed row by row (the rows are never held in memory).
#include "XlsxGridWriter.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LibXlsxWriter.h"

namespace mh {

namespace {

// Columns whose widths follow their texts: A to Z.
constexpr int kFittedColumns = 26;
// The widest column a sheet allows, in characters.
constexpr double kWidestColumn = 255;
// A number with more significant digits than this would lose some as a
// spreadsheet number (identity card and account numbers): it stays text.
constexpr int kNumberDigits = 15;

bool wideCharacter(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The number a spreadsheet would read in text, when it is a plain number.
std::optional<double> plainNumber(const QString& trimmed) {
  if (trimmed.isEmpty()) return std::nullopt;
  int digits = 0;
  bool leading = true;
  for (QChar c : trimmed) {
    if (c.isDigit()) {
      if (leading && c == u'0') continue;
      leading = false;
      ++digits;
    } else if (c == u'e' || c == u'E') {
      break;
    } else if (c != u'.' && c != u'-' && c != u'+') {
      return std::nullopt;
    }
  }
  if (digits > kNumberDigits) return std::nullopt;
  bool ok = false;
  const double v = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// What a UTF-8 text of the database is to the export, read in one pass
// without making a QString of it.
struct Utf8Text {
  bool valid = true;        // well-formed UTF-8 without a NUL
  bool spaceAtEnds = false;  // trimming would change it
  bool numberCharacters = true;  // only digits, ".", "+", "-", "e", "E"
  int digits = 0;            // significant digits before an exponent, as plainNumber counts them
  int width = 0;             // as SheetTextWidth measures it
};

// The white space QString::trimmed() takes off.
bool isSpace(char32_t c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

Utf8Text readUtf8(const char* p, int bytes) {
  Utf8Text out;
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  const auto* const end = s + bytes;
  int lineWidth = 0;
  bool leadingZeros = true;
  bool exponent = false;
  char32_t last = 0;
  bool first = true;
  while (s < end) {
    char32_t c = *s;
    int more = 0;
    if (c >= 0x80) {
      if (c >= 0xC2 && c <= 0xDF) {
        c &= 0x1F, more = 1;
      } else if (c >= 0xE0 && c <= 0xEF) {
        c &= 0x0F, more = 2;
      } else if (c >= 0xF0 && c <= 0xF4) {
        c &= 0x07, more = 3;
      } else {
        out.valid = false;
        return out;
      }
      if (end - s <= more) {
        out.valid = false;
        return out;
      }
      for (int i = 1; i <= more; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
          out.valid = false;
          return out;
        }
        c = c << 6 | (s[i] & 0x3F);
      }
      // Overlong forms, surrogates and code points past Unicode.
      if ((more == 2 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (more == 3 && (c < 0x10000 || c > 0x10FFFF))) {
        out.valid = false;
        return out;
      }
    }
    if (c == 0) {  // a NUL ends the text for the library
      out.valid = false;
      return out;
    }
    s += 1 + more;
    if (first && isSpace(c)) out.spaceAtEnds = true;
    first = false;
    last = c;
    if (c == u'\n') {
      out.width = std::max(out.width, lineWidth);
      lineWidth = 0;
    } else {
      lineWidth += wideCharacter(c) ? 2 : 1;
    }
    if (c >= '0' && c <= '9') {
      if (!exponent && !(leadingZeros && c == '0')) {
        leadingZeros = false;
        ++out.digits;
      }
    } else if (c == 'e' || c == 'E') {
      exponent = true;
    } else if (c != '.' && c != '-' && c != '+') {
      out.numberCharacters = false;
    }
  }
  if (isSpace(last)) out.spaceAtEnds = true;
  out.width = std::max(out.width, lineWidth);
  return out;
}

bool hexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Whether an escape of the workbook format ("_x0041_" for "A") stands at
// text[at].
bool escapeAt(std::string_view text, std::size_t at) {
  return at + 7 <= text.size() && text[at] == '_' && text[at + 1] == 'x' && hexDigit(text[at + 2]) &&
         hexDigit(text[at + 3]) && hexDigit(text[at + 4]) && hexDigit(text[at + 5]) && text[at + 6] == '_';
}

// A text as a cell must hold it so that readers give it back unchanged:
// where the text itself looks like an escape, its "_" is written as the
// escape of "_" ("_x005F_x0041_" reads "_x0041_"). nullopt when nothing
// needs it (nearly every text).
std::optional<std::string> escapedText(std::string_view text) {
  std::size_t at = text.find("_x");
  while (at != std::string_view::npos && !escapeAt(text, at)) at = text.find("_x", at + 1);
  if (at == std::string_view::npos) return std::nullopt;
  std::string out(text.substr(0, at));
  for (; at < text.size(); ++at) {
    if (escapeAt(text, at)) out += "_x005F";
    out += text[at];
  }
  return out;
}

QString numberText(double v) { return QString::number(v, 'g', kNumberDigits); }

// The width of numberText(v), without making the text.
int numberWidth(double v) {
  char buffer[40];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, kNumberDigits);
  return written.ec == std::errc() ? int(written.ptr - buffer) : kNumberDigits;
}

// The text a value shows as (the first column, and widths).
QString displayText(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return numberText(v.toDouble());
    case QMetaType::QDate:
      return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
      return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
      return v.toString();
  }
}

lxw_datetime sheetDate(const QDate& d, const QTime& t) {
  lxw_datetime dt{};
  dt.year = d.year();
  dt.month = d.month();
  dt.day = d.day();
  if (t.isValid()) {
    dt.hour = t.hour();
    dt.min = t.minute();
    dt.sec = t.second() + t.msec() / 1000.0;
  }
  return dt;
}

// A name beside the target that no file has, for the workbook being written.
QString partName(const QString& target) {
  const QFileInfo info(target);
  for (;;) {
    const QString candidate =
        info.dir().filePath(QStringLiteral(".%1.%2.part")
                                .arg(info.fileName())
                                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

class Workbook {
 public:
  Workbook(const LibXlsxWriter& xlsx, const QString& file) : xlsx_(xlsx), name_(QFile::encodeName(file)) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    book_ = xlsx.workbookNew(name_.constData(), &options);
    if (!book_) return;
    sheet_ = xlsx.addWorksheet(book_, nullptr);
    date_ = xlsx.addFormat(book_);
    xlsx.setNumberFormat(date_, "yyyy-mm-dd");
    dateTime_ = xlsx.addFormat(book_);
    xlsx.setNumberFormat(dateTime_, "yyyy-mm-dd hh:mm:ss");
  }
  ~Workbook() {
    if (book_) xlsx_.workbookClose(book_);
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  bool valid() const { return book_ && sheet_; }
  lxw_error close() {
    const lxw_error e = xlsx_.workbookClose(book_);
    book_ = nullptr;
    return e;
  }

  lxw_workbook* book_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* date_ = nullptr;
  lxw_format* dateTime_ = nullptr;

 private:
  const LibXlsxWriter& xlsx_;
  QByteArray name_;
};

// Why a cell (sheet row and column from 1) could not be written.
QString failure(const LibXlsxWriter& xlsx, lxw_error e, qint64 row, int column) {
  QString why;
  switch (e) {
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
      why = QStringLiteral("文字超过工作表单元格的 32767 个字符");
      break;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
      why = QStringLiteral("超出工作表的行数上限（1048576 行）");
      break;
    default:
      why = QString::fromUtf8(xlsx.errorText(e));
      break;
  }
  return QStringLiteral("第%1行第%2列：").arg(row + 1).arg(column + 1) + why;
}

}  // namespace

int SheetTextWidth(const QString& text) {
  int widest = 0;
  int width = 0;
  const QChar* p = text.constData();
  const QChar* const end = p + text.size();
  for (; p < end; ++p) {
    char32_t c = p->unicode();
    if (c == u'\n') {
      widest = std::max(widest, width);
      width = 0;
      continue;
    }
    if (p->isHighSurrogate() && p + 1 < end && p[1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(*p, p[1]);
      ++p;
    }
    width += wideCharacter(c) ? 2 : 1;
  }
  return std::max(widest, width);
}

XlsxWriteResult WriteGridXlsx(const QString& path, const GridRowSource& source,
                              const std::function<bool(qint64 written)>& progress) {
  XlsxWriteResult result;
  const LibXlsxWriter& xlsx = LibXlsxWriter::get();
  if (!xlsx.failure.isEmpty()) {
    result.error =
        QStringLiteral("无法写入文件 ") + QDir::toNativeSeparators(path) + QStringLiteral("：") + xlsx.failure;
    return result;
  }
  const QString part = partName(path);
  const QStringList captions = source.captions();
  const int columns = int(captions.size());
  std::vector<int> widths(std::min(columns, kFittedColumns), 0);
  auto measure = [&widths](int column, const QString& text) {
    if (column < int(widths.size())) widths[column] = std::max(widths[column], SheetTextWidth(text));
  };
  auto measureWidth = [&widths](int column, int width) {
    if (column < int(widths.size())) widths[column] = std::max(widths[column], width);
  };
  {
    Workbook book(xlsx, part);
    if (!book.valid()) {
      result.error = QStringLiteral("无法创建文件 ") + QDir::toNativeSeparators(path);
      QFile::remove(part);
      return result;
    }
    lxw_worksheet* sheet = book.sheet_;
    // A text cell; utf8 ends with a NUL.
    auto writeText = [&](lxw_row_t r, lxw_col_t col, const char* utf8, std::size_t bytes) {
      if (const auto escaped = escapedText(std::string_view(utf8, bytes)))
        return xlsx.writeString(sheet, r, col, escaped->c_str(), nullptr);
      return xlsx.writeString(sheet, r, col, utf8, nullptr);
    };
    auto writeQString = [&](lxw_row_t r, lxw_col_t col, const QString& text) {
      const QByteArray utf8 = text.toUtf8();
      return writeText(r, col, utf8.constData(), std::size_t(utf8.size()));
    };
    for (int c = 0; c < columns; ++c) {
      writeQString(0, lxw_col_t(c), captions[c]);
      measure(c, captions[c]);
    }
    qint64 row = 0;  // records written
    auto writeCell = [&](int c, const QVariant& v) -> lxw_error {
      const lxw_row_t r = lxw_row_t(row + 1);
      const lxw_col_t col = lxw_col_t(c);
      if (!v.isValid() || v.isNull()) return LXW_NO_ERROR;
      if (c == 0) {
        const QString text = displayText(v);
        measure(c, text);
        return writeQString(r, col, text);
      }
      switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: {
          const double d = v.toDouble();
          measureWidth(c, numberWidth(d));
          return xlsx.writeNumber(sheet, r, col, d, nullptr);
        }
        case QMetaType::QDate: {
          lxw_datetime dt = sheetDate(v.toDate(), QTime());
          measureWidth(c, 10);  // yyyy-MM-dd
          return xlsx.writeDateTime(sheet, r, col, &dt, book.date_);
        }
        case QMetaType::QDateTime: {
          const QDateTime t = v.toDateTime();
          lxw_datetime dt = sheetDate(t.date(), t.time());
          measureWidth(c, 19);  // yyyy-MM-dd hh:mm:ss
          return xlsx.writeDateTime(sheet, r, col, &dt, book.dateTime_);
        }
        default:
          break;
      }
      const QString text = v.toString();
      const QString trimmed = text.trimmed();
      if (trimmed.startsWith(u'0')) {
        // Codes and numbers with leading zeros stay text, as typed.
        measure(c, trimmed);
        return writeQString(r, col, trimmed);
      }
      if (const auto number = plainNumber(trimmed)) {
        measureWidth(c, numberWidth(*number));
        return xlsx.writeNumber(sheet, r, col, *number, nullptr);
      }
      measure(c, text);
      return writeQString(r, col, text);
    };
    // A number shows in at most this many characters ("-1.23456789012346e+308").
    constexpr int kWidestNumber = 22;
    // A cell straight from the database: the same rules as writeCell,
    // without a QVariant or a QString on the way where the text needs no
    // trimming (nearly every text).
    auto writeGridCell = [&](int c, const GridCell& cell) -> lxw_error {
      const lxw_row_t r = lxw_row_t(row + 1);
      const lxw_col_t col = lxw_col_t(c);
      const bool fitted = c < int(widths.size());
      switch (cell.kind) {
        case GridCell::Kind::Empty:
          return LXW_NO_ERROR;
        case GridCell::Kind::Number:
          if (c == 0) return writeCell(c, cell.number);
          if (fitted && widths[c] < kWidestNumber) measureWidth(c, numberWidth(cell.number));
          return xlsx.writeNumber(sheet, r, col, cell.number, nullptr);
        case GridCell::Kind::Date:
        case GridCell::Kind::DateTime: {
          const bool withTime = cell.kind == GridCell::Kind::DateTime;
          if (c == 0)
            return writeCell(c, withTime ? QVariant(QDateTime(QDate(cell.year, cell.month, cell.day),
                                                              QTime(cell.hour, cell.minute, cell.second)))
                                         : QVariant(QDate(cell.year, cell.month, cell.day)));
          lxw_datetime dt{};
          dt.year = cell.year;
          dt.month = cell.month;
          dt.day = cell.day;
          if (withTime) {  // a date alone is its midnight, whatever the other fields hold
            dt.hour = cell.hour;
            dt.min = cell.minute;
            dt.sec = cell.second;
          }
          measureWidth(c, withTime ? 19 : 10);
          return xlsx.writeDateTime(sheet, r, col, &dt, withTime ? book.dateTime_ : book.date_);
        }
        case GridCell::Kind::Text: {
          const Utf8Text text = readUtf8(cell.utf8, cell.bytes);
          if (!text.valid || text.spaceAtEnds)
            return writeCell(c, QString::fromUtf8(cell.utf8, cell.bytes));
          if (c > 0 && cell.bytes > 0 && cell.utf8[0] != '0' && text.numberCharacters) {
            if (text.digits > kNumberDigits) {
              // Too many digits for a number: a text, as written.
            } else {
              double number = 0;
              const auto [end, ec] = std::from_chars(cell.utf8, cell.utf8 + cell.bytes, number);
              if (ec != std::errc() || end != cell.utf8 + cell.bytes || !std::isfinite(number))
                return writeCell(c, QString::fromUtf8(cell.utf8, cell.bytes));
              if (fitted && widths[c] < kWidestNumber) measureWidth(c, numberWidth(number));
              return xlsx.writeNumber(sheet, r, col, number, nullptr);
            }
          }
          measureWidth(c, text.width);
          return writeText(r, col, cell.utf8, std::size_t(cell.bytes));
        }
        case GridCell::Kind::Other:
          return writeCell(c, cell.other);
      }
      return LXW_NO_ERROR;
    };
    // After every row: the count, and the progress asked now and then.
    auto rowWritten = [&]() {
      ++row;
      if (progress && row % 256 == 0 && !progress(row)) {
        result.cancelled = true;
        return false;
      }
      return true;
    };
    // One row of count cells, each written by write(c); false once a cell
    // could not be written or the export was cancelled.
    auto writeRow = [&](int count, const auto& write) {
      const int n = std::min(columns, count);
      for (int c = 0; c < n; ++c) {
        const lxw_error e = write(c);
        if (e != LXW_NO_ERROR) {
          result.error = failure(xlsx, e, row + 1, c);
          return false;
        }
      }
      return rowWritten();
    };
    try {
      const bool wroteCells = source.forEachCellRow([&](const GridCell* cells, int count) {
        return writeRow(count, [&](int c) { return writeGridCell(c, cells[c]); });
      });
      if (!wroteCells) {
        source.forEachRow([&](const QVariantList& values) {
          return writeRow(int(values.size()), [&](int c) { return writeCell(c, values[c]); });
        });
      }
    } catch (const std::exception& e) {
      result.error = QString::fromUtf8(e.what());
    }
    if (result.ok() && progress && !progress(row)) result.cancelled = true;
    if (result.ok()) {
      for (int c = 0; c < int(widths.size()); ++c) {
        if (widths[c] > 0)
          xlsx.setColumn(sheet, lxw_col_t(c), lxw_col_t(c), std::min(kWidestColumn, widths[c] + 1.0), nullptr);
      }
    }
    const lxw_error closed = book.close();
    if (result.ok() && closed != LXW_NO_ERROR)
      result.error = QStringLiteral("无法写入文件 ") + QDir::toNativeSeparators(path) + QStringLiteral("：") +
                     QString::fromUtf8(xlsx.errorText(closed));
  }
  if (!result.ok()) {
    QFile::remove(part);
    return result;
  }
  // The finished workbook takes the target's place in one step.
  if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(part);
    result.error = QStringLiteral("无法写入文件 ") + QDir::toNativeSeparators(path);
  }
  return result;
}

}  // namespace mh
