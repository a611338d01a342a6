#include "XlsRecordLengths.h"

#include <QFile>
#include <algorithm>

#include "BiffRecords.h"
#include "CompoundFile.h"
#include "WorkbookReader.h"

namespace mh {

namespace {

using namespace biff;

// The library's record buffer; a longer record ends its reading.
constexpr int kLongestRecord = 8224;

// The bytes between a BIFF8 text's flags and its characters: the count of
// rich-text runs and the size of the phonetic data, when the flags say so.
qint64 optionalFields(uchar flags) { return (flags & 0x08 ? 2 : 0) + (flags & 0x04 ? 4 : 0); }
// The bytes those runs and that data take after the characters.
qint64 trailingBytes(const char* fields, uchar flags) {
  qint64 bytes = 0;
  if (flags & 0x08) {
    bytes += qint64(u16(fields)) * 4;
    fields += 2;
  }
  if (flags & 0x04) bytes += u32(fields);
  return bytes;
}

// A BIFF8 text at body[at] as the library reads it (its flags, then
// count characters of one or two bytes) lies inside the record.
bool unicodeTextFits(const char* body, qint64 size, qint64 at, qint64 count) {
  if (at + 1 > size) return false;
  const uchar flags = uchar(body[at]);
  return at + 1 + optionalFields(flags) + count * (flags & 0x01 ? 2 : 1) <= size;
}

// The directory entries the library reads, in the first directory sector up
// to the workbook stream's entry: each name's length (in bytes, with its
// closing NUL) within the 64 bytes an entry holds for it.
bool directoryNamesFit(QFile& file) {
  const QByteArray header = file.read(512);
  if (header.size() < 512 || !header.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1"))) return true;
  const int shift = u16(header.constData() + 0x1E);
  if (shift != 9 && shift != 12) return true;  // refused by the library itself
  const qint64 sectorSize = qint64(1) << shift;
  const quint32 directory = u32(header.constData() + 0x30);
  if (!file.seek((qint64(directory) + 1) * sectorSize)) return false;
  const QByteArray sector = file.read(sectorSize);
  if (sector.size() < sectorSize) return false;
  for (qint64 at = 0; at + 128 <= sector.size(); at += 128) {
    const char* entry = sector.constData() + at;
    const int nameBytes = u16(entry + 0x40);
    if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0) return false;
    const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(entry), nameBytes / 2 - 1);
    if (name == QStringLiteral("Workbook") || name == QStringLiteral("Book")) return true;
  }
  return true;  // no workbook stream: the library refuses the file
}

// Shared strings as the library reads them: the table's record and the
// CONTINUE records after it, a text's characters possibly going on in the
// next record (behind a flags byte of their own), its runs and phonetic
// data possibly skipped into the next record.
class SharedStringWalk {
 public:
  bool record(const char* body, qint64 size, bool first) {
    qint64 at = 0;
    if (first && !started_) {
      started_ = true;
      if (size < 8) return false;
      count_ = u32(body + 4);
      at = 8;
    } else if (remaining_ > 0) {
      // The rest of a text cut at the record before, all of it here.
      if (size < 1) return false;
      const qint64 width = uchar(body[0]) & 0x01 ? 2 : 1;
      at = 1 + remaining_ * width;
      if (at > size) return false;
      remaining_ = 0;
      skip_ = 0;
      ++index_;
    }
    for (; index_ < count_; ++index_) {
      if (at >= size) return true;
      at += skip_;
      skip_ = 0;
      if (at + 3 > size) return false;
      const qint64 count = u16(body + at);
      const uchar flags = uchar(body[at + 2]);
      const qint64 fields = at + 3;
      const qint64 characters = fields + optionalFields(flags);
      if (characters > size) return false;
      const qint64 width = flags & 0x01 ? 2 : 1;
      const qint64 trailing = trailingBytes(body + fields, flags);
      if (count * width > size - characters) {
        // Cut at a character: the rest follows in the next record.
        const qint64 available = size - characters;
        if (available % width != 0) return false;
        remaining_ = count - available / width;
        return true;
      }
      at = characters + count * width + trailing;
      // Runs and phonetic data may reach into the next record, which
      // skips them before its first text.
      if (at > size) skip_ = at - size;
    }
    return true;
  }

 private:
  bool started_ = false;
  qint64 count_ = 0;
  qint64 index_ = 0;
  qint64 remaining_ = 0;  // characters of a cut text still to come
  qint64 skip_ = 0;       // bytes to skip at the next record's start
};

bool recordsFit(const QByteArray& stream) {
  const char* s = stream.constData();
  const qint64 end = stream.size();
  if (end < 8 || u16(s) != kBof || u16(s + 2) < 4) return true;  // refused by the library itself
  const quint16 version = u16(s + 4);
  if (version != 0x0500 && version != 0x0600) return true;
  const bool biff8 = version == 0x0600;
  SharedStringWalk strings;
  bool inStrings = false;
  for (qint64 at = 0; at + 4 <= end;) {
    const quint16 type = u16(s + at);
    const qint64 size = u16(s + at + 2);
    if (type == 0 && size == 0) return true;  // the library's end of the stream
    if (size > kLongestRecord) return true;   // it stops reading there
    if (at + 4 + size > end) return false;
    const char* b = s + at + 4;
    at += 4 + size;
    if (type == kContinue) {
      if (inStrings && !strings.record(b, size, false)) return false;
      continue;
    }
    inStrings = type == kSst;
    switch (type) {
      case kSst:
        if (!strings.record(b, size, true)) return false;
        break;
      case kBoundSheet:
        if (biff8) {
          if (size < 8) return false;
          // Any flags but 0 mean two-byte characters to the library.
          if (8 + qint64(uchar(b[6])) * (b[7] ? 2 : 1) > size) return false;
        } else if (size < 7 || 7 + qint64(uchar(b[6])) > size) {
          return false;
        }
        break;
      case kFormat:
        if (biff8 ? size < 5 || !unicodeTextFits(b, size, 4, u16(b + 2))
                  : size < 4 || 3 + qint64(uchar(b[2])) > size)
          return false;
        break;
      case kLabel:
        if (biff8 ? size < 9 || !unicodeTextFits(b, size, 8, u16(b + 6)) : size < 8 || 8 + qint64(u16(b + 6)) > size)
          return false;
        break;
      case kBof:
      case kExtendedFormat:
        if (size < 4) return false;
        break;
      case kCodePage:
      case kDateMode:
        if (size < 2) return false;
        break;
      case kDimension:
        if (size < (biff8 ? 14 : 10)) return false;
        break;
      case kNumber:
        if (size < 14) return false;
        break;
      case kBoolErr:
        if (size < 8) return false;
        break;
      case kRk:
      case kLabelSst:
        if (size < 10) return false;
        break;
      case kMulRk:
        if (size < 6) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace

bool XlsRecordLengths::fit(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return true;  // the library says it cannot open it
  if (!directoryNamesFit(file)) return false;
  file.close();
  CompoundFile compound(path);
  if (!compound.open()) return true;
  const QVector<CompoundFile::Entry> entries = compound.entries();
  if (entries.isEmpty()) return false;
  for (const CompoundFile::Entry& e : entries) {
    if (e.name != QStringLiteral("Workbook") && e.name != QStringLiteral("Book")) continue;
    // The library reads a stream of exactly the small-stream cut-off from
    // the small blocks, against the format: such a file would be read two
    // ways, and is refused.
    if (e.size == compound.smallStreamCutOff()) return false;
    const QByteArray stream = compound.stream(e, entries.first(), WorkbookLimits::kSheetPartBytes);
    if (stream.isEmpty()) return e.size == 0;
    return recordsFit(stream);
  }
  return true;
}

}  // namespace mh
