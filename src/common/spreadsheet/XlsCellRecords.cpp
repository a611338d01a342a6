#include "XlsCellRecords.h"

#include <QHash>
#include <algorithm>
#include <cstring>

#include "BiffRecords.h"
#include "CompoundFile.h"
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
  bool next() {
    at_ = next_;
    if (at_ + 4 > s_.size()) return false;
    type_ = u16(s_.constData() + at_);
    length_ = u16(s_.constData() + at_ + 2);
    if (at_ + 4 + length_ > s_.size()) return false;
    next_ = at_ + 4 + length_;
    return true;
  }
  void seek(qsizetype offset) { next_ = offset; }
  quint16 type() const { return type_; }
  int length() const { return length_; }
  const char* body() const { return s_.constData() + at_ + 4; }
  // The type of the record after this one (0 at the end).
  quint16 following() const { return next_ + 4 <= s_.size() ? u16(s_.constData() + next_) : 0; }

 private:
  const QByteArray& s_;
  qsizetype at_ = 0, next_ = 0;
  quint16 type_ = 0;
  int length_ = 0;
};

// A text of BIFF8 (characters of one or two bytes, as its flags say) or of
// BIFF5 (bytes of the workbook's code page, read as Latin-1 where they are
// not ASCII), from count characters at p, at most end.
QString biffText(const char* p, const char* end, int count, bool biff8, int* used = nullptr) {
  const char* start = p;
  QString out;
  if (biff8) {
    if (p >= end) return out;
    const uchar flags = uchar(*p++);
    if (flags & 0x08) p += 2;  // rich text runs
    if (flags & 0x04) p += 4;  // phonetic data
    if (flags & 0x01) {
      count = int(std::min<qsizetype>(count, (end - p) / 2));
      out.resize(count);
      for (int i = 0; i < count; ++i) out[i] = QChar(u16(p + 2 * i));
      p += 2 * count;
    } else {
      count = int(std::min<qsizetype>(count, std::max<qsizetype>(end - p, 0)));
      out = QString::fromLatin1(p, count);
      p += count;
    }
  } else {
    count = int(std::min<qsizetype>(count, std::max<qsizetype>(end - p, 0)));
    out = QString::fromLatin1(p, count);
    p += count;
  }
  if (used) *used = int(p - start);
  return out;
}

}  // namespace

std::optional<XlsCellRecords> XlsCellRecords::read(const QString& path, int index, const QString& name) {
  CompoundFile file(path);
  if (!file.open()) return std::nullopt;
  const QVector<CompoundFile::Entry> entries = file.entries();
  if (entries.isEmpty()) return std::nullopt;
  QByteArray stream;
  for (const CompoundFile::Entry& e : entries)
    if (e.name == QStringLiteral("Workbook") || e.name == QStringLiteral("Book")) {
      stream = file.stream(e, entries.first(), WorkbookLimits::kSheetPartBytes);
      break;
    }
  Records records(stream);
  if (!records.next() || records.type() != kBof || records.length() < 4) return std::nullopt;
  const quint16 version = u16(records.body());
  if (version != 0x0600 && version != 0x0500) return std::nullopt;
  const bool biff8 = version == 0x0600;

  // The workbook's globals: where each sheet begins, the calendar, which
  // cell formats show dates.
  struct Sheet {
    qsizetype offset;
    QString name;
  };
  QVector<Sheet> sheets;
  bool date1904 = false;
  QHash<int, QString> formatCodes;
  QVector<int> cellFormats;  // number format of each cell format (XF)
  while (records.next() && records.type() != kEndOfFile) {
    const char* b = records.body();
    const char* end = b + records.length();
    switch (records.type()) {
      case kBoundSheet:
        if (records.length() >= 8) sheets.push_back({qsizetype(u32(b)), biffText(b + 7, end, uchar(b[6]), biff8)});
        break;
      case kDateMode:
        if (records.length() >= 2) date1904 = u16(b) == 1;
        break;
      case kFormat:
        if (biff8 && records.length() >= 5)
          formatCodes.insert(u16(b), biffText(b + 4, end, u16(b + 2), true));
        else if (!biff8 && records.length() >= 3)
          formatCodes.insert(u16(b), biffText(b + 3, end, uchar(b[2]), false));
        break;
      case kExtendedFormat:
        if (records.length() >= 4) cellFormats << u16(b + 2);
        break;
      default:
        break;
    }
  }
  // The sheet by its name where the names can be read as they are; by its
  // place otherwise.
  const Sheet* sheet = nullptr;
  for (const Sheet& s : sheets)
    if (biff8 && s.name == name) sheet = &s;
  if (!sheet && !biff8 && index >= 0 && index < sheets.size()) sheet = &sheets[index];
  if (!sheet) return std::nullopt;

  XlsCellRecords out;
  const auto isDate = [&](int xf) {
    if (xf < 0 || xf >= cellFormats.size()) return false;
    const int format = cellFormats[xf];
    return spreadsheet::isDateFormat(format, formatCodes.value(format));
  };
  const auto add = [&](int row, int column, SheetCell::Kind kind, double number, const QString& text) {
    out.entries_.push_back({quint32(row) << 16 | quint32(column), {kind, number, text.toUtf8()}});
  };
  records.seek(sheet->offset);
  int depth = 0;
  while (records.next()) {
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
    if (type == kBoolErr && records.length() >= 8) {
      const uchar value = uchar(b[6]);
      if (b[7])
        add(u16(b), u16(b + 2), SheetCell::Kind::Error, 0, errorText(value));
      else
        add(u16(b), u16(b + 2), SheetCell::Kind::Boolean, 0, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    } else if (type == kFormula && records.length() >= 14) {
      const int row = u16(b), column = u16(b + 2), xf = u16(b + 4);
      const char* value = b + 6;
      if (u16(value + 6) != 0xFFFF) {
        double number = 0;
        std::memcpy(&number, value, sizeof number);
        const QString date = isDate(xf) ? spreadsheet::serialDateText(number, date1904) : QString();
        if (!date.isEmpty())
          add(row, column, SheetCell::Kind::Date, 0, date);
        else if (isDate(xf) && spreadsheet::isPastLastDay(number, date1904))
          add(row, column, SheetCell::Kind::DatePastLastDay, 0, spreadsheet::numberText(number));
        else
          add(row, column, SheetCell::Kind::Number, number, QString());
        continue;
      }
      switch (uchar(value[0])) {
        case 0: {  // a text, in the STRING record after the formula's own records
          while (records.following() != 0 && records.following() != kString && records.following() != kFormula &&
                 records.following() != kEndOfFile && records.next()) {
          }
          if (records.following() != kString || !records.next() || records.length() < 2) break;
          const char* s = records.body();
          const int count = biff8 ? u16(s) : u16(s);
          QString text = biffText(s + 2, s + records.length(), count, biff8);
          // A long text goes on in CONTINUE records, each with its own flags.
          while (text.size() < count && records.following() == kContinue && records.next())
            text += biffText(records.body(), records.body() + records.length(), count - int(text.size()), biff8);
          if (!text.isEmpty()) add(row, column, SheetCell::Kind::Text, 0, text);
          break;
        }
        case 1:
          add(row, column, SheetCell::Kind::Boolean, 0, value[2] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
          break;
        case 2:
          add(row, column, SheetCell::Kind::Error, 0, errorText(uchar(value[2])));
          break;
        default:  // an empty text: nothing shows
          break;
      }
    }
  }
  std::stable_sort(out.entries_.begin(), out.entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

const XlsCellRecords::Value* XlsCellRecords::at(int row, int column) {
  const quint32 key = quint32(row - 1) << 16 | quint32(column - 1);
  // Asked in sheet order: the cursor only moves on; a question from
  // before it starts over.
  if (cursor_ > 0 && cursor_ <= entries_.size() && entries_[cursor_ - 1].key >= key) cursor_ = 0;
  while (cursor_ < entries_.size() && entries_[cursor_].key < key) ++cursor_;
  if (cursor_ >= entries_.size() || entries_[cursor_].key != key) return nullptr;
  return &entries_[cursor_].value;
}

}  // namespace mh
