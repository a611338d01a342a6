// A sheet part cut into pieces of whole rows and parsed on several threads
// reads cell by cell as one parser reads it, whatever the piece size; where
// a cut cannot be trusted (comments, CDATA, processing instructions, rows
// without numbers, a "row" inside a cell) the rest is read by one parser;
// a fault in a later piece is reported with its own row, and the first
// fault in sheet order wins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "XlsxPackage.h"
#include "common/spreadsheet/SpreadsheetValues.h"
#include "common/spreadsheet/WorkbookReader.h"
#include "common/spreadsheet/XlsxWorkbook.h"

using namespace mh;
using Kind = SheetCell::Kind;

namespace {

// Every row as text: "row:lastColumn|column kind text|...", one line a
// row; kept as std::string so that a failed comparison prints the text.
struct Reading {
  std::vector<std::string> rows;
  std::string error;
};

Reading readSheet(const QString& path, XlsxSheetRows::Pieces pieces, bool stop = false) {
  Reading out;
  QString error;
  auto book = XlsxWorkbook::open(path, &error, pieces);
  if (!book) return {{}, error.toStdString()};
  // Twice, as the preview and then the import read it (the second from the
  // record the first left, when it read to the end).
  for (int reading = 1; reading <= 2; ++reading) {
    const std::unique_ptr<SheetRowReader> rows = book->openSheet(QStringLiteral("表"), &error);
    if (!rows) return {{}, error.toStdString()};
    rows->keepCells(1, WorkbookLimits::kRows, WorkbookLimits::kColumns);
    if (stop) rows->setKeepGoing([] { return false; });
    std::vector<std::string> lines;
    SheetRow row;
    for (SheetRowReader::Next next; (next = rows->next(row)) != SheetRowReader::Next::End;) {
      if (next == SheetRowReader::Next::Stopped) return {lines, "stopped"};
      if (next == SheetRowReader::Next::Failed) return {lines, rows->error().toStdString()};
      QString line = QString::number(row.row) + u':' + QString::number(row.lastColumn);
      for (const SheetCell& c : row.cells)
        line += u'|' + spreadsheet::columnLetters(c.column) + u' ' + QString::number(int(c.kind)) + u' ' +
                row.displayText(c);
      lines.push_back(line.toStdString());
    }
    if (reading == 2 && lines != out.rows) return {lines, "second reading differs"};
    out.rows = lines;
  }
  return out;
}

QByteArray numbered(int row, const QByteArray& cells) {
  return "<row r=\"" + QByteArray::number(row) + "\">" + cells + "</row>";
}

QByteArray value(const QByteArray& ref, const QByteArray& v) { return "<c r=\"" + ref + "\"><v>" + v + "</v></c>"; }

// Rows of every kind of cell, some far apart and some without numbers,
// each a few dozen bytes, so that small pieces cut between most of them.
QByteArray mixedRows() {
  QByteArray rows;
  for (int r = 1; r <= 60; ++r) {
    const QByteArray n = QByteArray::number(r);
    if (r % 10 == 5) {
      rows += "<row><c><v>" + n + "</v></c><c/><c t=\"b\"><v>1</v></c></row>";  // numbered from the row before
      continue;
    }
    if (r % 10 == 7) {
      rows += "<row r=\"" + n + "\" spans=\"1:3\"/>";  // no value: not a used row
      continue;
    }
    rows += numbered(r, value("A" + n, "0") + "<c r=\"B" + n + "\" t=\"inlineStr\"><is><r><t>甲" + n +
                            "</t></r><r><t>&amp;乙</t></r></is></c>" + value("C" + n, n + ".25") +
                            "<c r=\"D" + n + "\" t=\"d\"><v>2024-01-0" + QByteArray::number(r % 9 + 1) +
                            "</v></c><c r=\"E" + n + "\" t=\"s\"><v>" + QByteArray::number(r % 2) + "</v></c>" +
                            (r % 13 == 0 ? value("XFD" + n, "1") : QByteArray()));
  }
  return rows;
}

const QByteArray kShared = mh::testing::SharedStringsXml("<si><t>零</t></si><si><t>一</t></si>");

}  // namespace

TEST(XlsxSheetPiecesTest, RowsCutIntoPiecesReadCellByCellAsOneParserReadsThem) {
  TempFolder folder;
  const QString path = folder.file(QStringLiteral("pieces.xlsx"));
  ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, mh::testing::SheetXml(mixedRows()), kShared));
  const Reading whole = readSheet(path, {qsizetype(1) << 20, 0});
  ASSERT_EQ(whole.error, "");
  // Fixed answers for a few rows: 60 rows less the six without a value.
  ASSERT_EQ(whole.rows.size(), 54);
  EXPECT_EQ(whole.rows[0], "1:5|A 2 0|B 1 甲1&乙|C 2 1.25|D 4 2024-01-02|E 1 一");
  EXPECT_EQ(whole.rows[4], "5:3|A 2 5|C 3 TRUE");
  EXPECT_EQ(whole.rows[11], "13:16384|A 2 0|B 1 甲13&乙|C 2 13.25|D 4 2024-01-05|E 1 一|XFD 2 1");
  EXPECT_EQ(whole.rows.back(), ("60:5|A 2 0|B 1 甲60&乙|C 2 60.25|D 4 2024-01-07|E 1 零"));
  // Pieces from a part of one row to many rows, on one to four threads.
  for (const XlsxSheetRows::Pieces pieces : {XlsxSheetRows::Pieces{64, 3}, XlsxSheetRows::Pieces{150, 1},
                                             XlsxSheetRows::Pieces{333, 4}, XlsxSheetRows::Pieces{2000, 2}}) {
    SCOPED_TRACE("pieces of " + std::to_string(pieces.pieceBytes) + " bytes");
    const Reading cut = readSheet(path, pieces);
    EXPECT_EQ(cut.error, "");
    EXPECT_EQ(cut.rows, whole.rows);
  }
}

TEST(XlsxSheetPiecesTest, TextThatMayHideARowIsReadByOneParser) {
  TempFolder folder;
  const QByteArray before = numbered(1, value("A1", "1")) + numbered(2, value("A2", "2"));
  const QByteArray after = numbered(4, value("A4", "4")) + numbered(5, value("A5", "5"));
  const struct {
    const char* name;
    QByteArray row3;
    std::string row3Read;
  } cases[] = {
      {"comment", "<!-- <row r=\"9\"><c r=\"A9\"><v>9</v></c></row> -->" + numbered(3, value("A3", "3")),
       "3:1|A 2 3"},
      {"CDATA", numbered(3, "<c r=\"A3\" t=\"inlineStr\"><is><t><![CDATA[<row r=\"9\">]]></t></is></c>"),
       "3:1|A 1 <row r=\"9\">"},
      {"processing instruction", "<?note <row r=\"9\"> ?>" + numbered(3, value("A3", "3")), "3:1|A 2 3"},
      {"a row element inside a cell", numbered(3, "<c r=\"A3\"><extLst><row r=\"9\"/></extLst><v>3</v></c>"),
       "3:1|A 2 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.file(QStringLiteral("hidden.xlsx"));
    ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, mh::testing::SheetXml(before + c.row3 + after)));
    for (const qsizetype pieceBytes : {qsizetype(20), qsizetype(45), qsizetype(90)}) {
      SCOPED_TRACE("pieces of " + std::to_string(pieceBytes) + " bytes");
      const Reading cut = readSheet(path, {pieceBytes, 3});
      EXPECT_EQ(cut.error, "");
      EXPECT_EQ(cut.rows, (std::vector<std::string>{"1:1|A 2 1", "2:1|A 2 2", c.row3Read, "4:1|A 2 4", "5:1|A 2 5"}));
    }
  }
}

TEST(XlsxSheetPiecesTest, AFaultInALaterPieceIsReportedWithItsRowAndTheFirstFaultWins) {
  TempFolder folder;
  QByteArray rows;
  for (int r = 1; r <= 40; ++r) rows += numbered(r, value("A" + QByteArray::number(r), "1"));
  const QByteArray longText(WorkbookLimits::kCellBytes + 1, 'x');
  const QByteArray tooLong = numbered(41, "<c r=\"C41\" t=\"inlineStr\"><is><t>" + longText + "</t></is></c>");
  const struct {
    const char* name;
    QByteArray sheetData;
    const char* says;
  } cases[] = {
      {"cell text past its limit in row 41", rows + tooLong, "工作表【表】第41行C列的内容超过128KB，无法读取"},
      {"row 41 after row 42 across a cut",
       QByteArray(rows).replace("<row r=\"40\">", "<row r=\"42\">").replace("\"A40\"", "\"A42\"") +
           numbered(41, value("A41", "1")),
       "工作表【表】第41行排在第42行之后，行的顺序不对，无法读取"},
      {"rows numbered from before, then a row past the last",
       QByteArray(rows).replace("<row r=\"30\">", "<row>") + numbered(1048577, value("A1048577", "1")),
       "工作表【表】超过1048576行，无法读取"},
      {"an unreadable value before a cell too long",
       rows + "<row r=\"41\"><c r=\"A41\" t=\"s\"><v>x</v></c></row>" + tooLong, "工作表【表】第41行A列的值无法读取，文件可能已损坏"},
      {"XML broken inside a cell of the last row",
       rows + "<row r=\"41\"><c r=\"B41\" t=\"inlineStr\"><is><t>&#xD800;</t></is></c></row>",
       "工作表【表】第41行B列的值无法读取，文件可能已损坏"},
      {"XML broken between the cells of a row",
       rows + "<row r=\"41\"><c r=\"A41\"><v>1</v></c><c r=\"B41\"<v>1</v></c></row>",
       "工作表【表】无法读取，文件可能已损坏"},
      {"a column past XFD in the last row", rows + numbered(41, value("XFE41", "1")),
       "工作表【表】超过16384列（XFD列），无法读取"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.file(QStringLiteral("fault.xlsx"));
    ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, mh::testing::SheetXml(c.sheetData)));
    EXPECT_EQ(readSheet(path, {qsizetype(1) << 20, 0}).error, c.says);
    for (const qsizetype pieceBytes : {qsizetype(50), qsizetype(200)})
      EXPECT_EQ(readSheet(path, {pieceBytes, 3}).error, c.says) << pieceBytes;
  }
  // Stopped while pieces are cut: nothing more comes.
  const QString path = folder.file(QStringLiteral("stop.xlsx"));
  ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, mh::testing::SheetXml(rows)));
  const Reading stopped = readSheet(path, {50, 3}, true);
  EXPECT_EQ(stopped.error, "stopped");
  EXPECT_TRUE(stopped.rows.empty());
}

TEST(XlsxSheetPiecesTest, RowsOutOfOrderOrRepeatedAreRefusedNamingTheRow) {
  TempFolder folder;
  QByteArray rows;
  for (int r = 1; r <= 30; ++r) rows += numbered(r, value("A" + QByteArray::number(r), "1"));
  const struct {
    const char* name;
    QByteArray sheetData;
    const char* says;
  } cases[] = {
      {"row 20 again after row 20", QByteArray(rows).replace("<row r=\"21\">", "<row r=\"20\">").replace("\"A21\"", "\"A20\""),
       "工作表【表】第20行出现了两次，无法读取"},
      {"row 3 after row 30", rows + numbered(3, value("A3", "1")),
       "工作表【表】第3行排在第30行之后，行的顺序不对，无法读取"},
      {"a row without a number whose cell goes back to row 7",
       rows + "<row><c r=\"A7\"><v>1</v></c></row>", "工作表【表】第7行排在第30行之后，行的顺序不对，无法读取"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.file(QStringLiteral("order.xlsx"));
    ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, mh::testing::SheetXml(c.sheetData)));
    EXPECT_EQ(readSheet(path, {qsizetype(1) << 20, 0}).error, c.says);
    for (const qsizetype pieceBytes : {qsizetype(40), qsizetype(130), qsizetype(400)})
      EXPECT_EQ(readSheet(path, {pieceBytes, 3}).error, c.says) << pieceBytes;
  }
}

// A <row> outside <sheetData> (in the sheet's properties, or after the
// data) is no row of the sheet: every reader leaves it, whatever the piece
// size, and the rows read and recorded are the sheet's own.
TEST(XlsxSheetPiecesTest, ARowOutsideTheSheetDataIsLeftByEveryReader) {
  TempFolder folder;
  const QByteArray stray = "<row r=\"2\"><c r=\"A2\"><v>99</v></c></row>";
  const QByteArray strayUnnumbered = "<row><c><v>99</v></c></row>";
  QByteArray unnumberedRows, numberedRows;
  std::vector<std::string> expected;
  for (int r = 1; r <= 40; ++r) {
    const QByteArray n = QByteArray::number(r);
    unnumberedRows += "<row><c><v>" + n + "</v></c><c><v>7</v></c></row>";
    numberedRows += numbered(r, value("A" + n, n) + value("B" + n, "7"));
    expected.push_back(std::to_string(r) + ":2|A 2 " + std::to_string(r) + "|B 2 7");
  }
  const auto worksheet = [](const QByteArray& properties, const QByteArray& rows, const QByteArray& after) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetPr>" + properties + "</sheetPr><sheetData>" + rows + "</sheetData>" + after + "</worksheet>";
  };
  const struct {
    const char* name;
    QByteArray sheet;
  } cases[] = {
      {"a numbered row in the properties, rows without numbers",
       worksheet(stray + "<c r=\"B5\"><v>1</v></c>", unnumberedRows, "")},
      {"a row without a number in the properties, numbered rows", worksheet(strayUnnumbered, numberedRows, "")},
      {"rows after the data", worksheet("", numberedRows, "<extLst>" + stray + strayUnnumbered + "</extLst>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.file(QStringLiteral("stray.xlsx"));
    ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, c.sheet));
    const Reading whole = readSheet(path, {qsizetype(1) << 20, 0});
    EXPECT_EQ(whole.error, "");
    EXPECT_EQ(whole.rows, expected);
    for (const qsizetype pieceBytes : {qsizetype(40), qsizetype(97), qsizetype(260), qsizetype(700)}) {
      SCOPED_TRACE("pieces of " + std::to_string(pieceBytes) + " bytes");
      const Reading cut = readSheet(path, {pieceBytes, 3});
      EXPECT_EQ(cut.error, "");
      EXPECT_EQ(cut.rows, expected);
    }
  }
}

// A sheet whose packed record passes what the record holds in memory (long
// texts here) is read again from the record's file: the same rows, cell by
// cell, as the XML gives.
TEST(XlsxSheetPiecesTest, ASheetLongerThanTheRecordsMemoryReadsTheSameAgain) {
  TempFolder folder;
  const QString path = folder.file(QStringLiteral("long.xlsx"));
  const int rows = int(RecordedSheet::kMemoryBytes / 100000) + 40;
  const QByteArray filler(99990, 'x');
  QByteArray sheetData;
  for (int r = 1; r <= rows; ++r) {
    const QByteArray n = QByteArray::number(r);
    sheetData += numbered(r, "<c r=\"A" + n + "\" t=\"inlineStr\"><is><t>" + n + filler + "</t></is></c>" +
                                 value("B" + n, n + ".5"));
  }
  ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, mh::testing::SheetXml(sheetData)));
  for (const XlsxSheetRows::Pieces pieces : {XlsxSheetRows::Pieces{qsizetype(1) << 30, 0},
                                             XlsxSheetRows::Pieces{qsizetype(1) << 20, 3}}) {
    const Reading read = readSheet(path, pieces);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.rows.size(), std::size_t(rows));
    for (const int r : {1, rows / 2, rows}) {
      const std::string n = std::to_string(r);
      EXPECT_EQ(read.rows[std::size_t(r - 1)], n + ":2|A 1 " + n + filler.toStdString() + "|B 2 " + n + ".5");
    }
  }
}
