#pragma once
// Small .xls files written by hand for the tests: a workbook stream of one
// sheet made of the records given, in a compound document of 512-byte
// sectors (the stream padded past 4 KB, so it lies in whole sectors).
#include <QByteArray>
#include <QString>
#include <QVector>

namespace mh::testing {

inline QByteArray le16(quint32 v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }
inline QByteArray le32(quint32 v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// One record: its type, its length, its body.
inline QByteArray BiffRecord(quint16 type, const QByteArray& body) { return le16(type) + le16(body.size()) + body; }

// A text as the workbook stream's records hold it: its flags (one byte a
// character) and its bytes.
inline QByteArray BiffText8(const QByteArray& latin1) { return QByteArray(1, '\0') + latin1; }

// The workbook stream: the globals (opening record, the records given, the
// sheet's place and name "表", closing record), then the sheet (opening
// record, the records given, closing record).
inline QByteArray BiffStream(const QVector<QByteArray>& globals, const QVector<QByteArray>& sheet) {
  const QByteArray bof = BiffRecord(0x0809, le16(0x0600) + le16(0x0005) + QByteArray(12, '\0'));
  const QByteArray sheetBof = BiffRecord(0x0809, le16(0x0600) + le16(0x0010) + QByteArray(12, '\0'));
  const QByteArray eof = BiffRecord(0x000A, {});
  QByteArray head = bof;
  for (const QByteArray& r : globals) head += r;
  // BOUNDSHEET: place, visible worksheet, the name's length, its flags (two
  // bytes a character) and 表.
  const qsizetype boundSheetSize = 4 + 8 + 2;
  const quint32 sheetAt = quint32(head.size() + boundSheetSize + eof.size());
  head += BiffRecord(0x0085, le32(sheetAt) + le16(0) + QByteArray(1, char(1)) + QByteArray(1, char(1)) +
                                 QByteArray::fromHex("6888"));
  head += eof;
  QByteArray stream = head + sheetBof;
  for (const QByteArray& r : sheet) stream += r;
  stream += eof;
  if (stream.size() < 4608) stream += QByteArray(4608 - stream.size(), '\0');
  return stream;
}

// The compound document holding stream as its workbook stream.
inline QByteArray XlsFile(const QByteArray& stream) {
  const int sectors = int((stream.size() + 511) / 512);
  QByteArray b(512 * (3 + sectors), '\0');
  b.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
  b.replace(0x18, 2, le16(0x3E));
  b.replace(0x1A, 2, le16(3));
  b.replace(0x1C, 2, le16(0xFFFE));
  b.replace(0x1E, 2, le16(9));
  b.replace(0x20, 2, le16(6));
  b.replace(0x2C, 4, le32(1));          // one sector of the sector table
  b.replace(0x30, 4, le32(1));          // the directory
  b.replace(0x38, 4, le32(4096));       // smaller streams lie in small blocks
  b.replace(0x3C, 4, le32(0xFFFFFFFE));  // none here
  b.replace(0x44, 4, le32(0xFFFFFFFE));
  b.replace(0x4C, 4, le32(0));
  for (int i = 1; i < 109; ++i) b.replace(0x4C + 4 * i, 4, le32(0xFFFFFFFF));
  // Sector 0: the table. Sector 1: the directory. Sectors 2...: the stream.
  QByteArray fat = le32(0xFFFFFFFD) + le32(0xFFFFFFFE);
  for (int i = 0; i < sectors; ++i) fat += le32(i + 1 < sectors ? quint32(i + 3) : 0xFFFFFFFE);
  while (fat.size() < 512) fat += le32(0xFFFFFFFF);
  b.replace(512, 512, fat.left(512));
  const auto entry = [](const QString& name, int type, quint32 start, quint32 size, quint32 child) {
    QByteArray e(128, '\0');
    for (int i = 0; i < name.size(); ++i) e.replace(2 * i, 2, le16(name[i].unicode()));
    e.replace(0x40, 2, le16((name.size() + 1) * 2));
    e[0x42] = char(type);
    e.replace(0x44, 4, le32(0xFFFFFFFF));
    e.replace(0x48, 4, le32(0xFFFFFFFF));
    e.replace(0x4C, 4, le32(child));
    e.replace(0x74, 4, le32(start));
    e.replace(0x78, 4, le32(size));
    return e;
  };
  QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 0xFFFFFFFE, 0, 1) +
                         entry(QStringLiteral("Workbook"), 2, 2, quint32(stream.size()), 0xFFFFFFFF);
  directory += QByteArray(512 - directory.size(), '\0');
  b.replace(1024, 512, directory);
  b.replace(512 * 3, stream.size(), stream);
  return b;
}

}  // namespace mh::testing
