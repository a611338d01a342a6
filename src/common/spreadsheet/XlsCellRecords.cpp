// The cells of an .xls worksheet, read from its records in the workbook stream: numbers, texts, booleans,
// error values and the results of formulas.
#include "XlsCellRecords.h"

#include <algorithm>
#include <cstring>

#include "BiffRecords.h"
#include "SpreadsheetValues.h"
#include "WorkbookReader.h"

namespace mh {

namespace {

using namespace biff;

QString errorText(uchar code) {
  switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
  }
}

// The records of a workbook stream, one at a time.
class Records {
 public:
  explicit Records(const QByteArray& stream) : s_(stream) {}
  // False at the stream's end or at a record that runs past it.
  bool next() {
    at_ = next_;
    if (at_ + 4 > s_.size()) return false;
    type_ = u16(s_.constData() + at_);
    length_ = u16(s_.constData() + at_ + 2);
    if (at_ + 4 + length_ > s_.size()) {
      broken_ = true;
      return false;
    }
    next_ = at_ + 4 + length_;
    return true;
  }
  void seek(qsizetype offset) { next_ = offset; }
  quint16 type() const { return type_; }
  int length() const { return length_; }
  const char* body() const { return s_.constData() + at_ + 4; }
  bool broken() const { return broken_; }
  // The type of the record after this one (0 at the end).
  quint16 following() const { return next_ + 4 <= s_.size() ? u16(s_.constData() + next_) : 0; }

 private:
  const QByteArray& s_;
  qsizetype at_ = 0, next_ = 0;
  quint16 type_ = 0;
  int length_ = 0;
  bool broken_ = false;
};

// An RK value: a whole number of 30 bits or the top 30 bits of a double,
// either possibly divided by 100.
double rkNumber(quint32 rk) {
  double value;
  if (rk & 0x02) {
    value = double(qint32(rk) >> 2);
  } else {
    const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return rk & 0x01 ? value / 100 : value;
}

// The text of a formula's STRING record, and of the CONTINUE records it
// goes on in (each with its own flags in BIFF8).
QString piecesText(const char* p, const char* end, int count, const XlsWorkbookStream& book) {
  if (!book.biff8) return book.codePageText(p, std::min<qsizetype>(count, std::max<qsizetype>(end - p, 0)));
  if (p >= end) return {};
  const uchar flags = uchar(*p++);
  QString out;
  if (flags & 0x01) {
    count = int(std::min<qsizetype>(count, (end - p) / 2));
    out.resize(count);
    for (int i = 0; i < count; ++i) out[i] = QChar(u16(p + 2 * i));
  } else {
    count = int(std::min<qsizetype>(count, std::max<qsizetype>(end - p, 0)));
    out = QString::fromLatin1(p, count);
  }
  return out;
}

}  // namespace

std::optional<XlsCellRecords> XlsCellRecords::read(const XlsWorkbookStream& book, int index, bool* tooManyCells) {
  *tooManyCells = false;
  if (index < 0 || index >= book.sheets.size()) return std::nullopt;
  const bool biff8 = book.biff8;
  XlsCellRecords out;
  bool damaged = false;
  const auto add = [&](int row, int column, SheetCell::Kind kind, double number, QByteArray utf8) {
    if (qint64(out.entries_.size()) >= WorkbookLimits::kCells) {
      *tooManyCells = damaged = true;
      return;
    }
    out.entries_.push_back({quint32(row) << 16 | quint32(column), {kind, number, std::move(utf8)}});
  };
  const auto addNumber = [&](int row, int column, int xf, double number) {
    if (book.showsDate(xf)) {
      const QString date = spreadsheet::serialDateText(number, book.date1904);
      if (!date.isEmpty()) return add(row, column, SheetCell::Kind::Date, 0, date.toLatin1());
      if (spreadsheet::isPastLastDay(number, book.date1904))
        return add(row, column, SheetCell::Kind::DatePastLastDay, 0, spreadsheet::numberText(number).toLatin1());
    }
    add(row, column, SheetCell::Kind::Number, number, {});
  };
  // A text cell: BIFF8 characters behind their flags, or the code page's
  // bytes of Excel 5.0/95; false when they run past the record.
  const auto addText = [&](int row, int column, const char* b, int size, int at, int count) {
    if (biff8) {
      if (at + 1 > size) return false;
      const uchar flags = uchar(b[at]);
      const int start = at + 1 + (flags & 0x08 ? 2 : 0) + (flags & 0x04 ? 4 : 0);
      const int width = flags & 0x01 ? 2 : 1;
      if (start + qint64(count) * width > size) return false;
      QString text(count, Qt::Uninitialized);
      for (int i = 0; i < count; ++i)
        text[i] = width == 2 ? QChar(u16(b + start + 2 * i)) : QChar(uchar(b[start + i]));
      add(row, column, SheetCell::Kind::Text, 0, text.toUtf8());
    } else {
      if (at + qint64(count) > size) return false;
      add(row, column, SheetCell::Kind::Text, 0, book.codePageText(b + at, count).toUtf8());
    }
    return true;
  };

  Records records(book.bytes);
  records.seek(book.sheets[index].offset);
  int depth = 0;
  while (!damaged && records.next()) {
    const quint16 type = records.type();
    if (type == kBof) {
      ++depth;
      continue;
    }
    if (type == kEndOfFile) {
      if (--depth <= 0) break;
      continue;
    }
    if (depth != 1) continue;  // a chart's records inside the sheet
    const char* b = records.body();
    const int size = records.length();
    switch (type) {
      case kDimension: {
        // The used range: rows and columns past the format's own limits
        // (65,536 rows of Excel 97 and later, 16,384 before; 256 columns)
        // are damage.
        if (size < (biff8 ? 14 : 10)) {
          damaged = true;
          break;
        }
        const quint32 rowEnd = biff8 ? u32(b + 4) : u16(b + 2);
        const quint32 columnEnd = biff8 ? u16(b + 10) : u16(b + 6);
        damaged = rowEnd > (biff8 ? 65536u : 16384u) || columnEnd > 256;
        break;
      }
      case kNumber: {
        if (size < 14) {
          damaged = true;
          break;
        }
        double number;
        std::memcpy(&number, b + 6, sizeof number);
        addNumber(u16(b), u16(b + 2), u16(b + 4), number);
        break;
      }
      case kRk:
        if (size < 10) {
          damaged = true;
          break;
        }
        addNumber(u16(b), u16(b + 2), u16(b + 4), rkNumber(u32(b + 6)));
        break;
      case kMulRk: {
        // A row, the first column, six bytes (format, value) a cell, the last column.
        if (size < 6 || (size - 6) % 6 != 0) {
          damaged = true;
          break;
        }
        const int cells = (size - 6) / 6;
        const int first = u16(b + 2);
        if (u16(b + size - 2) != first + cells - 1) {
          damaged = true;
          break;
        }
        for (int i = 0; i < cells; ++i) addNumber(u16(b), first + i, u16(b + 4 + 6 * i), rkNumber(u32(b + 6 + 6 * i)));
        break;
      }
      case kLabel:
      case kRString:
        damaged = size < 8 || !addText(u16(b), u16(b + 2), b, size, 8, u16(b + 6));
        break;
      case kLabelSst: {
        if (size < 10 || u32(b + 6) >= book.sharedStrings.size()) {
          damaged = true;
          break;
        }
        add(u16(b), u16(b + 2), SheetCell::Kind::Text, 0, book.sharedStrings[u32(b + 6)]);
        break;
      }
      case kBoolErr: {
        if (size < 8) {
          damaged = true;
          break;
        }
        const uchar value = uchar(b[6]);
        if (b[7])
          add(u16(b), u16(b + 2), SheetCell::Kind::Error, 0, errorText(value).toLatin1());
        else
          add(u16(b), u16(b + 2), SheetCell::Kind::Boolean, 0, value ? "TRUE" : "FALSE");
        break;
      }
      case kFormula: {
        if (size < 14) {
          damaged = true;
          break;
        }
        const int row = u16(b), column = u16(b + 2), xf = u16(b + 4);
        const char* value = b + 6;
        if (u16(value + 6) != 0xFFFF) {
          double number = 0;
          std::memcpy(&number, value, sizeof number);
          addNumber(row, column, xf, number);
          break;
        }
        switch (uchar(value[0])) {
          case 0: {  // a text, in the STRING record after the formula's own records
            while (records.following() != 0 && records.following() != kString && records.following() != kFormula &&
                   records.following() != kEndOfFile && records.next()) {
            }
            if (records.following() != kString || !records.next() || records.length() < 2) break;
            const char* s = records.body();
            const int count = u16(s);
            QString text = piecesText(s + 2, s + records.length(), count, book);
            // A long text goes on in CONTINUE records, each with its own flags.
            while (text.size() < count && records.following() == kContinue && records.next())
              text += piecesText(records.body(), records.body() + records.length(), count - int(text.size()), book);
            if (!text.isEmpty()) add(row, column, SheetCell::Kind::Text, 0, text.toUtf8());
            break;
          }
          case 1:
            add(row, column, SheetCell::Kind::Boolean, 0, value[2] ? "TRUE" : "FALSE");
            break;
          case 2:
            add(row, column, SheetCell::Kind::Error, 0, errorText(uchar(value[2])).toLatin1());
            break;
          default:  // an empty text: nothing shows
            break;
        }
        break;
      }
      default:
        break;
    }
  }
  if (damaged || records.broken()) return std::nullopt;
  // In sheet order; a cell given twice keeps its last value.
  std::stable_sort(out.entries_.begin(), out.entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  auto last = std::unique(out.entries_.rbegin(), out.entries_.rend(),
                          [](const Entry& a, const Entry& b) { return a.key == b.key; });
  out.entries_.erase(out.entries_.begin(), last.base());
  return out;
}

}  // namespace mh
