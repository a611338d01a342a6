// The workbook stream of an .xls file, read from its compound document: the records every sheet shares and
// the table of shared strings.
#include "XlsWorkbookStream.h"

#include <iconv.h>

#include "BiffRecords.h"
#include "CompoundFile.h"
#include "SpreadsheetValues.h"
#include "WorkbookReader.h"

namespace mh {

namespace {

using namespace biff;
using Refusal = XlsWorkbookStream::Refusal;

// The body of the table of shared strings and of the CONTINUE records after
// it, read as one run of bytes that knows where each record begins: a
// string's characters cut at a record's end go on behind a flags byte of
// their own, everything else (a string's header, its formatting runs and
// phonetic data) simply goes on in the next record.
class ContinuedBytes {
 public:
  void add(const char* body, qsizetype size) {
    pieces_.push_back({body, size});
    size_ += size;
  }
  // The bytes of every record.
  qint64 size() const { return size_; }

  // The next n bytes whole in the current record (a header's fields);
  // nullptr when they do not fit there.
  const char* take(qsizetype n) {
    if (!atEndOfPiece() || nextPiece()) {
      const Piece& p = pieces_[piece_];
      if (at_ + n > p.size) return nullptr;
      const char* out = p.body + at_;
      at_ += n;
      return out;
    }
    return nullptr;
  }
  // Skips n bytes, across records; false past the last one.
  bool skip(qint64 n) {
    while (n > 0) {
      if (atEndOfPiece() && !nextPiece()) return false;
      const qint64 step = std::min<qint64>(n, pieces_[piece_].size - at_);
      at_ += step;
      n -= step;
    }
    return true;
  }
  // count characters, one byte or two each as wide says at first, into out;
  // a record that takes over starts with the flags that say how wide its
  // characters are. False when they run past the last record or a record
  // ends inside a character.
  bool characters(qint64 count, bool wide, QString& out) {
    out.reserve(out.size() + count);
    while (count > 0) {
      if (atEndOfPiece()) {
        if (!nextPiece()) return false;
        const char* flags = take(1);
        if (!flags) return false;
        wide = uchar(*flags) & 0x01;
      }
      const Piece& p = pieces_[piece_];
      const qint64 width = wide ? 2 : 1;
      const qint64 available = (p.size - at_) / width;
      if (available == 0) return false;  // a character cut in two
      const qint64 n = std::min(count, available);
      const char* c = p.body + at_;
      if (wide) {
        for (qint64 i = 0; i < n; ++i) out += QChar(u16(c + 2 * i));
      } else {
        for (qint64 i = 0; i < n; ++i) out += QChar(uchar(c[i]));
      }
      at_ += n * width;
      count -= n;
    }
    return true;
  }

 private:
  struct Piece {
    const char* body;
    qsizetype size;
  };
  bool atEndOfPiece() const { return piece_ >= pieces_.size() || at_ >= pieces_[piece_].size; }
  bool nextPiece() {
    while (piece_ + 1 < pieces_.size()) {
      ++piece_;
      at_ = 0;
      if (pieces_[piece_].size > 0) return true;
    }
    return false;
  }
  std::vector<Piece> pieces_;
  size_t piece_ = 0;
  qsizetype at_ = 0;
  qint64 size_ = 0;
};

// The shared strings: their count, then each string's character count,
// flags, the count of formatting runs and the size of phonetic data when
// the flags say so, the characters, the runs and the phonetic data.
std::optional<Refusal> readSharedStrings(ContinuedBytes& in, std::vector<QByteArray>& out) {
  const char* counts = in.take(8);
  if (!counts) return Refusal::Damaged;
  const quint32 unique = u32(counts + 4);
  if (unique > quint32(WorkbookLimits::kSharedStrings)) return Refusal::TooManyStrings;
  // Each string takes three bytes at least: a small file claiming millions
  // of strings reserves no more than it could hold.
  out.reserve(std::min<qint64>(unique, in.size() / 3));
  qint64 chars = 0;
  QString text;
  for (quint32 i = 0; i < unique; ++i) {
    const char* head = in.take(3);
    if (!head) return Refusal::Damaged;
    const qint64 count = u16(head);
    const uchar flags = uchar(head[2]);
    qint64 trailing = 0;
    if (flags & 0x08) {
      const char* runs = in.take(2);
      if (!runs) return Refusal::Damaged;
      trailing += qint64(u16(runs)) * 4;
    }
    if (flags & 0x04) {
      const char* phonetic = in.take(4);
      if (!phonetic) return Refusal::Damaged;
      trailing += u32(phonetic);
    }
    chars += count;
    if (chars > WorkbookLimits::kSharedChars) return Refusal::TooManyChars;
    text.clear();
    if (!in.characters(count, flags & 0x01, text) || !in.skip(trailing)) return Refusal::Damaged;
    out.push_back(text.toUtf8());
  }
  return std::nullopt;
}

// A BIFF8 text of count characters at body[at], its flags first, inside
// the record; "" with *fits false when it does not fit.
QString unicodeText(const char* body, qsizetype size, qsizetype at, qint64 count, bool* fits) {
  *fits = false;
  if (at + 1 > size) return {};
  const uchar flags = uchar(body[at]);
  const qsizetype start = at + 1 + (flags & 0x08 ? 2 : 0) + (flags & 0x04 ? 4 : 0);
  const qint64 width = flags & 0x01 ? 2 : 1;
  if (start + count * width > size) return {};
  *fits = true;
  QString out(count, Qt::Uninitialized);
  for (qint64 i = 0; i < count; ++i)
    out[i] = width == 2 ? QChar(u16(body + start + 2 * i)) : QChar(uchar(body[start + i]));
  return out;
}

}  // namespace

std::optional<XlsWorkbookStream> XlsWorkbookStream::read(const QString& path, Refusal* refusal) {
  *refusal = Refusal::Damaged;
  CompoundFile file(path);
  if (!file.open()) return std::nullopt;
  const QVector<CompoundFile::Entry> entries = file.entries();
  if (entries.isEmpty()) return std::nullopt;
  XlsWorkbookStream out;
  bool found = false;
  for (const CompoundFile::Entry& e : entries)
    if (e.name == QStringLiteral("Workbook") || e.name == QStringLiteral("Book")) {
      out.bytes = file.stream(e, entries.first(), WorkbookLimits::kSheetPartBytes);
      found = true;
      break;
    }
  if (!found || out.bytes.size() < 8) return std::nullopt;
  const char* s = out.bytes.constData();
  const qsizetype end = out.bytes.size();
  const quint16 firstType = u16(s);
  // The opening records of Excel 2.x to 4.0 (0x0009, 0x0209, 0x0409) and of
  // Excel 5.0 and later (0x0809, with its version inside).
  if (firstType == 0x0009 || firstType == 0x0209 || firstType == 0x0409) {
    *refusal = Refusal::OlderThanExcel5;
    return std::nullopt;
  }
  if (firstType != kBof || u16(s + 2) < 4) return std::nullopt;
  const quint16 version = u16(s + 4);
  if (version < 0x0500) {
    *refusal = Refusal::OlderThanExcel5;
    return std::nullopt;
  }
  if (version != 0x0500 && version != 0x0600) return std::nullopt;
  out.biff8 = version == 0x0600;

  qsizetype at = 4 + u16(s + 2);
  bool ended = false;
  while (!ended) {
    if (at + 4 > end) return std::nullopt;  // the globals never end
    const quint16 type = u16(s + at);
    const qsizetype size = u16(s + at + 2);
    const char* b = s + at + 4;
    if (at + 4 + size > end) return std::nullopt;
    at += 4 + size;
    bool fits = true;
    switch (type) {
      case kEndOfFile:
        ended = true;
        break;
      case kFilePass:
        *refusal = Refusal::PasswordProtected;
        return std::nullopt;
      case kBoundSheet:
        if (out.biff8) {
          out.sheets.push_back({qsizetype(size >= 4 ? u32(b) : 0),
                                size >= 8 ? unicodeText(b, size, 7, uchar(b[6]), &fits) : QString()});
          fits = fits && size >= 8;
        } else {
          fits = size >= 7 && 7 + qsizetype(uchar(b[6])) <= size;
          if (fits) out.sheets.push_back({qsizetype(u32(b)), out.codePageText(b + 7, uchar(b[6]))});
        }
        break;
      case kDateMode:
        fits = size >= 2;
        if (fits) out.date1904 = u16(b) == 1;
        break;
      case kCodePage:
        fits = size >= 2;
        if (fits) out.codePage_ = u16(b);
        break;
      case kFormat:
        if (out.biff8) {
          fits = size >= 5;
          if (fits) {
            const QString code = unicodeText(b, size, 4, u16(b + 2), &fits);
            out.formatCodes.insert(u16(b), code);
          }
        } else {
          fits = size >= 3 && 3 + qsizetype(uchar(b[2])) <= size;
          if (fits) out.formatCodes.insert(u16(b), out.codePageText(b + 3, uchar(b[2])));
        }
        break;
      case kExtendedFormat:
        fits = size >= 4;
        if (fits) out.cellFormats << u16(b + 2);
        break;
      case kSst: {
        if (!out.biff8) break;
        ContinuedBytes strings;
        strings.add(b, size);
        while (at + 4 <= end && u16(s + at) == kContinue) {
          const qsizetype more = u16(s + at + 2);
          if (at + 4 + more > end) return std::nullopt;
          strings.add(s + at + 4, more);
          at += 4 + more;
        }
        if (const std::optional<Refusal> r = readSharedStrings(strings, out.sharedStrings)) {
          *refusal = *r;
          return std::nullopt;
        }
        break;
      }
      default:
        break;
    }
    if (!fits) return std::nullopt;
  }
  // Each sheet's records begin with an opening record inside the stream.
  for (const Sheet& sheet : out.sheets)
    if (sheet.offset < 0 || sheet.offset + 8 > end || u16(s + sheet.offset) != kBof) return std::nullopt;
  return out;
}

bool XlsWorkbookStream::showsDate(int xf) const {
  if (xf < 0 || xf >= cellFormats.size()) return false;
  const int format = cellFormats[xf];
  return spreadsheet::isDateFormat(format, formatCodes.value(format));
}

QString XlsWorkbookStream::codePageText(const char* bytes, qsizetype count) const {
  // 1200 is UTF-16; the rest are 8-bit code pages iconv knows by number
  // (936 is GBK, 10000 and 32768 the Macintosh's, 32769 the same as 1252).
  QByteArray name;
  switch (codePage_) {
    case 1200: return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes), count / 2);
    case 367: name = "ASCII"; break;
    case 936: name = "GBK"; break;
    case 10000:
    case 32768: name = "MACINTOSH"; break;
    case 32769: name = "CP1252"; break;
    default: name = "CP" + QByteArray::number(codePage_); break;
  }
  const iconv_t cd = iconv_open("UTF-8", name.constData());
  if (cd == iconv_t(-1)) return QString::fromLatin1(bytes, count);
  QByteArray utf8(count * 4 + 4, Qt::Uninitialized);
  char* in = const_cast<char*>(bytes);
  size_t inLeft = size_t(count);
  char* outAt = utf8.data();
  size_t outLeft = size_t(utf8.size());
  while (inLeft > 0 && iconv(cd, &in, &inLeft, &outAt, &outLeft) == size_t(-1)) {
    // A byte the code page does not know stands as itself.
    if (outLeft < 3) break;
    const QByteArray replacement = QString(QChar(uchar(*in))).toUtf8();
    memcpy(outAt, replacement.constData(), replacement.size());
    outAt += replacement.size();
    outLeft -= replacement.size();
    ++in;
    --inLeft;
  }
  iconv_close(cd);
  utf8.truncate(outAt - utf8.data());
  return QString::fromUtf8(utf8);
}

}  // namespace mh
