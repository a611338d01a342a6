// The container of .xls workbooks: chains of sectors that loop or reach past
// the file are damage, found at once; a well-formed small container reads.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QStringList>
#include <QtGlobal>

#include "InChildProcess.h"
#include "TempFolder.h"
#include "common/spreadsheet/CompoundFile.h"

using namespace mh;

namespace {

constexpr quint32 kEnd = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kFatSector = 0xFFFFFFFD;

void put32(QByteArray& b, qsizetype at, quint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
}

// Directory entry index of the directory at dirAt: the root (index 0, its
// child entry 1) or a stream, with its first sector and size.
void putEntry(QByteArray& b, qsizetype dirAt, int index, const QString& name, quint8 type, quint32 start,
              quint32 size) {
  const qsizetype at = dirAt + 128 * index;
  for (int i = 0; i < name.size(); ++i) {
    b[at + 2 * i] = char(name[i].unicode() & 0xFF);
    b[at + 2 * i + 1] = char(name[i].unicode() >> 8);
  }
  b[at + 0x40] = char((name.size() + 1) * 2);
  b[at + 0x42] = char(type);
  put32(b, at + 0x44, kFree);
  put32(b, at + 0x48, kFree);
  put32(b, at + 0x4C, index == 0 ? 1 : kFree);
  put32(b, at + 0x74, start);
  put32(b, at + 0x78, size);
}

// A container of 512-byte sectors, laid out by hand:
//   sector 0 the sector table, 1 the directory, 2 and 3 a stream's data
//   (or, for a small stream, the root's blocks), 4 the small-block table,
//   5 a spare sector (a second table of table sectors, when asked).
struct Container {
  quint32 fat[6] = {kFatSector, kEnd, 3, kEnd, kEnd, kEnd};
  quint32 streamStart = 2;
  quint32 streamSize = 1000;
  quint32 rootStart = kEnd;
  quint32 rootSize = 0;
  quint32 smallTable[2] = {1, kEnd};
  quint32 difatStart = kEnd;     // the chain of extra table-of-table sectors
  quint32 spareLastWord = kEnd;  // the last word of sector 5

  QByteArray bytes() const {
    QByteArray b(512 * 7, '\0');
    const QByteArray magic = QByteArray::fromHex("d0cf11e0a1b11ae1");
    b.replace(0, 8, magic);
    b[0x1A] = 0x3E;
    b[0x1C] = char(0xFE);
    b[0x1D] = char(0xFF);
    b[0x1E] = 9;
    b[0x20] = 6;
    put32(b, 0x2C, 1);      // one table sector
    put32(b, 0x30, 1);      // the directory
    put32(b, 0x38, 512);    // streams below this lie in small blocks
    put32(b, 0x3C, 4);      // the small-block table
    put32(b, 0x40, 1);
    put32(b, 0x44, difatStart);
    put32(b, 0x48, difatStart == kEnd ? 0 : 1);
    put32(b, 0x4C, 0);
    for (int i = 1; i < 109; ++i) put32(b, 0x4C + 4 * i, kFree);
    const qsizetype fatAt = 512;
    for (int i = 0; i < 128; ++i) put32(b, fatAt + 4 * i, i < 6 ? fat[i] : kFree);
    const qsizetype dirAt = 512 * 2;
    putEntry(b, dirAt, 0, QStringLiteral("Root Entry"), 5, rootStart, rootSize);
    putEntry(b, dirAt, 1, QStringLiteral("Workbook"), 2, streamStart, streamSize);
    for (int i = 0; i < 1024; ++i) b[512 * 3 + i] = char(i % 251);  // sectors 2 and 3
    const qsizetype smallAt = 512 * 5;
    for (int i = 0; i < 128; ++i) put32(b, smallAt + 4 * i, i < 2 ? smallTable[i] : kFree);
    const qsizetype spareAt = 512 * 6;
    for (int i = 0; i < 127; ++i) put32(b, spareAt + 4 * i, kFree);
    put32(b, spareAt + 508, spareLastWord);
    return b;
  }
};

// The workbook stream's bytes, or what went wrong.
struct Read {
  bool opened = false;
  int entries = 0;
  QByteArray stream;
};

Read readFile(const QString& path) {
  CompoundFile file(path);
  Read out;
  out.opened = file.open();
  if (!out.opened) return out;
  const QVector<CompoundFile::Entry> entries = file.entries();
  out.entries = int(entries.size());
  for (const CompoundFile::Entry& e : entries)
    if (e.name == QStringLiteral("Workbook")) out.stream = file.stream(e, entries.first(), qint64(1) << 30);
  return out;
}

Read readContainer(const Container& c) {
  TempFolder folder;
  folder.write(QStringLiteral("c.xls"), c.bytes());
  return readFile(folder.file(QStringLiteral("c.xls")));
}

// The same read in a child process that must end within a few seconds: a
// loop the reader missed fails the test at once, saying so, instead of
// hanging the whole suite until its timeout.
Read readContainerInTime(const Container& c) {
  TempFolder folder;
  folder.write(QStringLiteral("c.xls"), c.bytes());
  const QString path = folder.file(QStringLiteral("c.xls"));
  const mh::testing::ChildOutcome child = mh::testing::InChildProcess(
      [&] {
        const Read r = readFile(path);
        return QByteArray::number(int(r.opened)) + ' ' + QByteArray::number(r.entries) + ' ' + r.stream;
      },
      5000);
  Read out;
  if (child.end != mh::testing::ChildOutcome::End::Said) {
    ADD_FAILURE() << child.describe().constData();
    return out;
  }
  const QList<QByteArray> fields = child.said.split(' ');
  out.opened = fields.value(0) == "1";
  out.entries = fields.value(1).toInt();
  out.stream = child.said.mid(fields.value(0).size() + fields.value(1).size() + 2);
  return out;
}

// The bytes the stream's sectors (2, then 3) hold, as written above.
QByteArray dataBytes(int from, int count) {
  QByteArray out;
  for (int i = from; i < from + count; ++i) out += char(i % 251);
  return out;
}

}  // namespace

TEST(CompoundFileTest, WellFormedStreamsRead) {
  const Read big = readContainer(Container{});
  ASSERT_TRUE(big.opened);
  EXPECT_EQ(big.entries, 2);
  EXPECT_EQ(big.stream, dataBytes(0, 1000));

  Container small;  // 100 bytes in small blocks 0 and 1 of the root's stream
  small.rootStart = 2;
  small.rootSize = 1024;
  small.streamStart = 0;
  small.streamSize = 100;
  const Read s = readContainer(small);
  ASSERT_TRUE(s.opened);
  EXPECT_EQ(s.stream, dataBytes(0, 100));
}

TEST(CompoundFileTest, LoopedChainsAndChainsLongerThanTheFileAreDamage) {
  struct Case {
    const char* what;
    Container container;
    bool opens;
  };
  Container streamLoop;  // sector 3 leads back to 2; the stream claims 4 KB
  streamLoop.fat[3] = 2;
  streamLoop.streamSize = 4096;
  Container pastTheFile = streamLoop;  // and 1 GB, more than the file holds
  pastTheFile.streamSize = 1u << 30;
  Container directoryLoop;  // the directory's sector leads to itself
  directoryLoop.fat[1] = 1;
  Container difatLoop;  // the table-of-tables sector leads to itself
  difatLoop.difatStart = 5;
  difatLoop.spareLastWord = 5;
  Container smallLoop;  // small blocks 0 and 1 lead to each other; 300 bytes claimed
  smallLoop.rootStart = 2;
  smallLoop.rootSize = 1024;
  smallLoop.streamStart = 0;
  smallLoop.streamSize = 300;
  smallLoop.smallTable[0] = 1;
  smallLoop.smallTable[1] = 0;
  const Case cases[] = {{"stream loop", streamLoop, true},
                        {"stream past the file", pastTheFile, true},
                        {"directory loop", directoryLoop, true},
                        {"table-of-tables loop", difatLoop, false},
                        {"small-block loop", smallLoop, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read r = readContainerInTime(c.container);
    EXPECT_EQ(r.opened, c.opens);
    EXPECT_TRUE(r.stream.isEmpty()) << r.stream.size() << " bytes read";
    if (QByteArray(c.what) == "directory loop") {
      EXPECT_EQ(r.entries, 0);
    }
  }
}

namespace {

// The messages Qt gives while one lives (warnings about seeks, say).
class QtMessagesCaught {
 public:
  QtMessagesCaught() {
    messages().clear();
    previous_ =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { messages() << text; });
  }
  ~QtMessagesCaught() { qInstallMessageHandler(previous_); }
  static QStringList& messages() {
    static QStringList caught;
    return caught;
  }

 private:
  QtMessageHandler previous_ = nullptr;
};

// A container of 4096-byte sectors: the header's sector, sector 0 the
// sector table, sector 1 the directory (the root, and a 5000-byte stream
// starting at streamStart).
QByteArray BigSectorContainer(quint32 streamStart) {
  QByteArray b(4096 * 3, '\0');
  b.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
  b[0x18] = 0x3E;
  b[0x1A] = 4;
  b[0x1C] = char(0xFE);
  b[0x1D] = char(0xFF);
  b[0x1E] = 12;
  b[0x20] = 6;
  put32(b, 0x28, 1);     // one directory sector
  put32(b, 0x2C, 1);     // one table sector
  put32(b, 0x30, 1);     // the directory
  put32(b, 0x38, 4096);  // streams below this lie in small blocks
  put32(b, 0x3C, kEnd);
  put32(b, 0x44, kEnd);
  put32(b, 0x4C, 0);
  for (int i = 1; i < 109; ++i) put32(b, 0x4C + 4 * i, kFree);
  const qsizetype fatAt = 4096;
  for (int i = 0; i < 1024; ++i) put32(b, fatAt + 4 * i, i == 0 ? kFatSector : i == 1 ? kEnd : kFree);
  putEntry(b, 4096 * 2, 0, QStringLiteral("Root Entry"), 5, kEnd, 0);
  putEntry(b, 4096 * 2, 1, QStringLiteral("Workbook"), 2, streamStart, 5000);
  return b;
}

}  // namespace

// A stream said to start at sector 0xFFFFFFFF, past the file, in a
// container of 4096-byte sectors, whose offset no file reaches: nothing is
// read and no seek is tried (Qt would warn "Cannot set file position").
TEST(CompoundFileTest, ASectorPastTheFileIsNeitherReadNorSoughtTo) {
  TempFolder folder;
  folder.write(QStringLiteral("big.xls"), BigSectorContainer(0xFFFFFFFF));
  const QtMessagesCaught caught;
  CompoundFile file(folder.file(QStringLiteral("big.xls")));
  ASSERT_TRUE(file.open());
  const QVector<CompoundFile::Entry> entries = file.entries();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_TRUE(file.head(entries[1], entries[0]).isEmpty());
  EXPECT_TRUE(file.stream(entries[1], entries[0], qint64(1) << 30).isEmpty());
  EXPECT_EQ(caught.messages(), QStringList());
}
