// Workbooks written by libxlsxwriter (and kept files the same workbook
// became when LibreOffice Calc saved it as .xlsx and .xls) read back cell by
// cell; damaged, foreign, oversized and password-protected files refused
// without being changed; sheets of every shape read in one pass, or refused
// at the limit they pass.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <charconv>
#include <cmath>
#include <cstring>

#include "InChildProcess.h"
#include "TempFolder.h"
#include "XlsFiles.h"
#include "XlsxFiles.h"
#include "XlsxPackage.h"
#include "common/spreadsheet/SpreadsheetValues.h"
#include "common/spreadsheet/WorkbookReader.h"

using namespace mh;
using mh::testing::FixtureSheet;
using Kind = SheetCell::Kind;

namespace {

QString fixture(const char* name) {
  return QStringLiteral(MH_SOURCE_DIR "/tests/common/spreadsheet/fixtures/") + QString::fromUtf8(name);
}

std::unique_ptr<WorkbookReader> openOrFail(const QString& path) {
  QString error;
  auto book = WorkbookReader::open(path, &error);
  EXPECT_TRUE(book) << error.toStdString();
  return book;
}

// Every row of a sheet, each cell kept (small sheets only).
struct WholeSheet {
  int lastRow = 0;
  int lastColumn = 0;
  QMap<int, SheetRow> rows;
  qint64 keptCells = 0;
  QString error;  // why the reading failed, "" when it did not

  SheetCell cell(int row, int column) const {
    const SheetCell* c = rows.value(row).cell(column);
    return c ? *c : SheetCell{};
  }
  QString displayText(int row, int column) const {
    const SheetRow& r = rows[row];
    const SheetCell* c = r.cell(column);
    return c ? r.displayText(*c) : QString();
  }
};

// Reads the sheet through; keep = 0 keeps no cells, only counts.
WholeSheet readThrough(WorkbookReader& book, const QString& sheet, int keep = WorkbookLimits::kColumns) {
  WholeSheet out;
  const std::unique_ptr<SheetRowReader> rows = book.openSheet(sheet, &out.error);
  if (!rows) return out;
  rows->keepCells(1, WorkbookLimits::kRows, keep);
  SheetRow row;
  for (;;) {
    switch (rows->next(row)) {
      case SheetRowReader::Next::Row:
        out.lastRow = row.row;
        out.lastColumn = std::max(out.lastColumn, row.lastColumn);
        out.keptCells += row.cells.size();
        if (keep > 0) out.rows.insert(row.row, row);
        continue;
      case SheetRowReader::Next::End:
        return out;
      case SheetRowReader::Next::Failed:
        out.error = rows->error();
        return out;
      case SheetRowReader::Next::Stopped:
        out.error = QStringLiteral("stopped");
        return out;
    }
  }
}

WholeSheet readOrFail(WorkbookReader& book, const QString& sheet) {
  WholeSheet out = readThrough(book, sheet);
  EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
  return out;
}

void expectCell(const WholeSheet& s, int row, int column, Kind kind, const char* text) {
  SCOPED_TRACE(spreadsheet::columnLetters(column).toStdString() + std::to_string(row));
  EXPECT_EQ(s.cell(row, column).kind, kind);
  EXPECT_EQ(s.displayText(row, column), QString::fromUtf8(text));
}

// What every fixture of this test holds: captions, then three data rows.
QVector<FixtureSheet> detailSheets() {
  return {{QStringLiteral("明细"),
           {{QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("日期"), QStringLiteral("已付")},
            {QStringLiteral("甲乙丙"), 0.1 + 0.2, QDate(2024, 1, 5), true},
            {QStringLiteral("'abc"), -12.5, QDateTime(QDate(2024, 1, 5), QTime(13, 45, 30)), false},
            {},
            {QVariant(), 1e20, QVariant(), QStringLiteral("尾")}}},
          {QStringLiteral("Sheet2"), {{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 7}}}};
}

void expectDetailSheet(WorkbookReader& book) {
  EXPECT_EQ(book.sheetNames(), (QStringList{QStringLiteral("明细"), QStringLiteral("Sheet2")}));
  // Read twice, as the preview and then the import do: the second reading
  // gives the same cells as the first.
  for (int reading = 1; reading <= 2; ++reading) {
    SCOPED_TRACE(reading == 1 ? "first reading" : "second reading");
    const WholeSheet s = readOrFail(book, QStringLiteral("明细"));
    EXPECT_EQ(s.lastRow, 5);
    EXPECT_EQ(s.lastColumn, 4);
    expectCell(s, 1, 2, Kind::Text, "金额");
    expectCell(s, 2, 1, Kind::Text, "甲乙丙");
    expectCell(s, 2, 2, Kind::Number, "0.3");
    expectCell(s, 2, 3, Kind::Date, "2024-01-05");
    expectCell(s, 2, 4, Kind::Boolean, "TRUE");
    expectCell(s, 3, 1, Kind::Text, "'abc");
    expectCell(s, 3, 2, Kind::Number, "-12.5");
    expectCell(s, 3, 3, Kind::Date, "2024-01-05 13:45:30");
    expectCell(s, 3, 4, Kind::Boolean, "FALSE");
    expectCell(s, 4, 1, Kind::Empty, "");
    expectCell(s, 5, 1, Kind::Empty, "");
    expectCell(s, 5, 2, Kind::Number, "1e+20");
    expectCell(s, 5, 4, Kind::Text, "尾");
  }
  const WholeSheet other = readOrFail(book, QStringLiteral("Sheet2"));
  EXPECT_EQ(other.lastRow, 1);
  EXPECT_EQ(other.lastColumn, 6);
  expectCell(other, 1, 6, Kind::Number, "7");
}

}  // namespace

TEST(SpreadsheetValuesTest, NumbersDatesFormatsAndColumns) {
  const struct {
    double value;
    const char* text;
  } numbers[] = {{0.1 + 0.2, "0.3"},
                 {12, "12"},
                 {-4.5, "-4.5"},
                 {0, "0"},
                 {123456789012.0, "123456789012"},
                 {1e20, "1e+20"},
                 {0.0001, "0.0001"},
                 {2.0 / 3.0, "0.666666666666667"},
                 // the shortest digits, not the exact value's: below the
                 // normal doubles these differ from the 15th digit on
                 {4.9e-324, "5e-324"},
                 {-9.9e-324, "-1e-323"},
                 {2.2250738585072009e-308, "2.2250738585072e-308"},
                 {1.5e-310, "1.5e-310"}};
  for (const auto& n : numbers) EXPECT_EQ(spreadsheet::numberText(n.value), QString::fromLatin1(n.text)) << n.text;

  // What a number column keeps of a number cell: what it shows, or nothing
  // when that would drop digits of its whole part; and the exact text a
  // refusal names.
  const struct {
    double value;
    std::optional<double> kept;
    const char* exact;
  } kept[] = {{0.1 + 0.2, 0.3, "0.30000000000000004"},
              {-2.0000000000000004, -2.0, "-2.0000000000000004"},
              {123456789012345, 123456789012345.0, "123456789012345"},
              {1e20, 1e20, "100000000000000000000"},
              {1234567890123456, std::nullopt, "1234567890123456"},
              {12345678901234568.0, std::nullopt, "12345678901234568"},
              {1.2345678901234567e19, std::nullopt, "12345678901234567000"},
              {1234567890123456.5, std::nullopt, "1234567890123456.5"},
              {0.000123, 0.000123, "0.000123"},
              {-770506320829526.5, -770506320829527.0, "-770506320829526.5"}};
  for (const auto& k : kept) {
    EXPECT_EQ(spreadsheet::shownNumber(k.value), k.kept) << k.exact;
    EXPECT_EQ(spreadsheet::exactNumberText(k.value), QString::fromLatin1(k.exact));
  }

  const struct {
    double serial;
    bool date1904;
    const char* text;
  } dates[] = {{45296, false, "2024-01-05"},
               {45296.5, false, "2024-01-05 12:00:00"},
               {0.25, false, "06:00:00"},
               {1, false, "1900-01-01"},
               {59, false, "1900-02-28"},
               {61, false, "1900-03-01"},
               {0, true, "1904-01-01"},
               {2957003.99999999, true, "9999-12-31 23:59:59"},
               {43830.99999999, false, "2020-01-01"},
               // a time of day alone stays inside its day
               {0.999999999, false, "23:59:59"},
               {0.99999, false, "23:59:59"},
               {0.999999999, true, "1904-01-02"},
               {-1, false, ""}};
  for (const auto& d : dates)
    EXPECT_EQ(spreadsheet::serialDateText(d.serial, d.date1904), QString::fromLatin1(d.text)) << d.serial;

  const struct {
    int id;
    const char* code;
    bool date;
  } formats[] = {{14, "", true},
                 {0, "", false},
                 {2, "", false},
                 {49, "", false},
                 {164, "yyyy\"年\"m\"月\"d\"日\"", true},
                 {165, "0.00_);[Red](0.00)", false},
                 {166, "[$-804]General", false},
                 {167, "\"day \"0", false},
                 {168, "[h]:mm", true},
                 {169, "#,##0\\d", false}};
  for (const auto& f : formats) EXPECT_EQ(spreadsheet::isDateFormat(f.id, QString::fromUtf8(f.code)), f.date) << f.code;

  EXPECT_EQ(spreadsheet::columnLetters(1), QStringLiteral("A"));
  EXPECT_EQ(spreadsheet::columnLetters(26), QStringLiteral("Z"));
  EXPECT_EQ(spreadsheet::columnLetters(27), QStringLiteral("AA"));
  int column = 0, row = 0;
  EXPECT_TRUE(spreadsheet::parseCellReference(u"BC12", column, row));
  EXPECT_EQ(column, 55);
  EXPECT_EQ(row, 12);
  EXPECT_FALSE(spreadsheet::parseCellReference(u"12", column, row));
  EXPECT_FALSE(spreadsheet::parseCellReference(u"A0", column, row));
}

TEST(WorkbookReaderTest, ReadsSharedAndInlineStringsNumbersBooleansAndDates) {
  TempFolder folder;
  for (const bool inlineStrings : {false, true}) {
    SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
    const QString path = folder.file(inlineStrings ? QStringLiteral("inline.xlsx") : QStringLiteral("shared.xlsx"));
    ASSERT_TRUE(mh::testing::WriteXlsx(path, detailSheets(), inlineStrings));
    const QByteArray before = folder.read(QFileInfo(path).fileName());
    const QDateTime modified = QFileInfo(path).lastModified();
    {
      auto book = openOrFail(path);
      ASSERT_TRUE(book);
      expectDetailSheet(*book);
      QString error;
      EXPECT_FALSE(book->openSheet(QStringLiteral("没有"), &error));
      EXPECT_EQ(error, QStringLiteral("工作簿中没有工作表【没有】"));
    }
    // Reading never writes the workbook.
    EXPECT_EQ(folder.read(QFileInfo(path).fileName()), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
  }
}

TEST(WorkbookReaderTest, ReadsWorkbooksSavedByASpreadsheetProgram) {
  for (const char* name : {"detail-saved.xlsx", "detail-saved.xls"}) {
    SCOPED_TRACE(name);
    auto book = openOrFail(fixture(name));
    ASSERT_TRUE(book);
    expectDetailSheet(*book);
  }
}

// The .xls library gives formulas' results as empty cells and a boolean or
// error value as the number 1 or 0; they are read from their own records.
// The kept .xls holds 已付 as formulas TRUE() and FALSE() (D2, D3); each
// case rewrites those two records in place.
TEST(WorkbookReaderTest, XlsBooleansErrorsAndFormulaResultsReadAsTheSheetShowsThem) {
  QFile saved(fixture("detail-saved.xls"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray xls = saved.readAll();
  // FORMULA records (type 6, 24 bytes) of D2 and D3: row, column, format 15.
  const qsizetype d2 = xls.indexOf(QByteArray::fromHex("06001800010003000f00"));
  const qsizetype d3 = xls.indexOf(QByteArray::fromHex("06001800020003000f00"));
  ASSERT_GT(d2, 0);
  ASSERT_GT(d3, 0);
  // A BOOLERR record (type 0x205) of D2 in the formula's 28 bytes, the
  // rest a record no reader knows.
  const auto boolErr = [](uchar value, bool error) {
    return QByteArray::fromHex("0502080001000300" "0f00") + char(value) + char(error ? 1 : 0) +
           QByteArray::fromHex("df000c00") + QByteArray(12, '\0');
  };
  // A formula's cached result: 8 bytes after row, column and format.
  const auto result = [](QByteArray bytes, qsizetype formula, const QByteArray& value) {
    bytes.replace(formula + 10, 8, value);
    return bytes;
  };
  const auto numberBytes = [](double number) { return QByteArray(reinterpret_cast<const char*>(&number), 8); };
  // D3 in the format of C2, a date.
  QByteArray dated = result(xls, d3, numberBytes(45296));
  dated[d3 + 8] = 0x17;
  const struct {
    QByteArray bytes;
    Kind d2;
    const char* d2Text;
    Kind d3;
    const char* d3Text;
  } cases[] = {
      {xls, Kind::Boolean, "TRUE", Kind::Boolean, "FALSE"},
      {result(QByteArray(xls).replace(d2, 28, boolErr(1, false)), d3, QByteArray::fromHex("020007000000ffff")),
       Kind::Boolean, "TRUE", Kind::Error, "#DIV/0!"},
      {result(QByteArray(xls).replace(d2, 28, boolErr(0x2A, true)), d3, numberBytes(42.5)), Kind::Error, "#N/A",
       Kind::Number, "42.5"},
      {dated, Kind::Boolean, "TRUE", Kind::Date, "2024-01-05"},
      {result(QByteArray(xls).replace(d2, 28, boolErr(0, false)), d3, QByteArray::fromHex("030000000000ffff")),
       Kind::Boolean, "FALSE", Kind::Empty, ""},
  };
  TempFolder folder;
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    ASSERT_EQ(c.bytes.size(), xls.size());
    const QString name = QStringLiteral("case%1.xls").arg(++n);
    folder.write(name, c.bytes);
    auto book = openOrFail(folder.file(name));
    ASSERT_TRUE(book);
    const WholeSheet s = readOrFail(*book, QStringLiteral("明细"));
    expectCell(s, 2, 4, c.d2, c.d2Text);
    expectCell(s, 3, 4, c.d3, c.d3Text);
    expectCell(s, 2, 2, Kind::Number, "0.3");
    expectCell(s, 3, 3, Kind::Date, "2024-01-05 13:45:30");
    EXPECT_EQ(s.lastColumn, 4);
  }
}

TEST(WorkbookReaderTest, RefusesDamagedForeignEncryptedAndOversizedFiles) {
  TempFolder folder;
  const QString good = folder.file(QStringLiteral("good.xlsx"));
  ASSERT_TRUE(mh::testing::WriteXlsx(good, detailSheets()));
  const QByteArray bytes = folder.read(QStringLiteral("good.xlsx"));

  folder.write(QStringLiteral("text.xlsx"), "名称,金额\n甲,1\n");
  folder.write(QStringLiteral("cut.xlsx"), bytes.left(bytes.size() * 2 / 3));
  // A compound document that is no workbook (as an encrypted .xlsx is).
  QByteArray compound = QByteArray::fromHex("d0cf11e0a1b11ae1");
  compound.append(4096, '\x5a');
  folder.write(QStringLiteral("locked.xlsx"), compound);
  folder.write(QStringLiteral("junk.xls"), compound);
  // Password-protected workbooks, made from one saved by a spreadsheet
  // program: an .xls whose records after the password record are encrypted
  // (only their headers stay readable), and the container an encrypted
  // .xlsx comes in (its package stream in place of a workbook).
  QFile saved(fixture("detail-saved.xls"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray xls = saved.readAll();
  QByteArray lockedXls = xls;
  const qsizetype bof = lockedXls.indexOf(QByteArray::fromHex("0908100000060500"));
  ASSERT_GT(bof, 0);
  bool passwordRecord = false;
  for (qsizetype at = bof + 20; at + 4 <= lockedXls.size();) {
    const int type = uchar(lockedXls[at]) | uchar(lockedXls[at + 1]) << 8;
    const int length = uchar(lockedXls[at + 2]) | uchar(lockedXls[at + 3]) << 8;
    if (type == 0 && length == 0) break;
    if (!passwordRecord && length >= 54) {
      lockedXls[at] = 0x2F;  // the password record: RC4, then salt and verifier
      lockedXls[at + 1] = 0;
      lockedXls.replace(at + 4, 6, QByteArray::fromHex("010001000100"));
      passwordRecord = true;
    } else if (passwordRecord && type != 0x0809 && type != 0x000A && type != 0x0085) {
      for (qsizetype i = at + 4; i < at + 4 + length && i < lockedXls.size(); ++i) lockedXls[i] = lockedXls[i] ^ 0x5A;
    }
    at += 4 + length;
  }
  ASSERT_TRUE(passwordRecord);
  folder.write(QStringLiteral("locked.xls"), lockedXls);
  QByteArray lockedPackage = xls;
  const QByteArray utf16Name(reinterpret_cast<const char*>(u"Workbook"), 18);
  const qsizetype directoryEntry = lockedPackage.indexOf(utf16Name);
  ASSERT_GT(directoryEntry, 0);
  lockedPackage.replace(directoryEntry, 34, QByteArray(reinterpret_cast<const char*>(u"EncryptedPackage"), 34));
  lockedPackage[directoryEntry + 0x40] = 34;
  folder.write(QStringLiteral("locked-package.xlsx"), lockedPackage);

  const struct {
    const char* file;
    const char* says;
  } refused[] = {{"text.xlsx", "这不是EXCEL工作簿"},
                 {"locked.xls", "这个EXCEL工作簿设有密码保护，无法读取"},
                 {"locked-package.xlsx", "这个EXCEL工作簿设有密码保护，无法读取"},
                 {"cut.xlsx", "文件已损坏、已加密或不是EXCEL工作簿"},
                 {"locked.xlsx", "文件已损坏、已加密或不是EXCEL工作簿"},
                 {"junk.xls", "文件已损坏、已加密或不是EXCEL工作簿"},
                 {"missing.xlsx", "文件不存在"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.file);
    QString error;
    EXPECT_FALSE(WorkbookReader::open(folder.file(QString::fromUtf8(r.file)), &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(r.says))) << error.toStdString();
  }

  // The zip directory claims the sheet unpacks to 2 GB: refused before any
  // of it is unpacked.
  QByteArray bomb = bytes;
  const QByteArray entry = "xl/worksheets/sheet1.xml";
  qsizetype at = 0;
  bool patched = false;
  while ((at = bomb.indexOf("PK\x01\x02", at)) >= 0) {
    const int nameLength = uchar(bomb[at + 28]) | (uchar(bomb[at + 29]) << 8);
    if (bomb.mid(at + 46, nameLength) == entry) {
      const char size[4] = {'\xff', '\xff', '\xff', '\x7f'};
      bomb.replace(at + 24, 4, size, 4);
      patched = true;
    }
    at += 4;
  }
  ASSERT_TRUE(patched);
  folder.write(QStringLiteral("bomb.xlsx"), bomb);
  QString error;
  auto book = WorkbookReader::open(folder.file(QStringLiteral("bomb.xlsx")), &error);
  ASSERT_TRUE(book) << error.toStdString();
  EXPECT_FALSE(book->openSheet(QStringLiteral("明细"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("解压后过大（超过1024MB）"))) << error.toStdString();
}

TEST(WorkbookReaderTest, SheetsOfEveryShapeReadInOnePassOrAreRefusedAtTheirLimit) {
  TempFolder folder;
  const auto cell = [](const QByteArray& ref, int value) {
    return "<c r=\"" + ref + "\"><v>" + QByteArray::number(value) + "</v></c>";
  };
  // One row of 10,000 cells.
  QByteArray wideRow = "<row r=\"1\">";
  for (int c = 1; c <= 10000; ++c) wideRow += cell(spreadsheet::columnLetters(c).toLatin1() + "1", c);
  wideRow += "</row>";
  // A cell in the last column, XFD, on each of 20,000 rows.
  QByteArray lastColumnEveryRow;
  for (int r = 1; r <= 20000; ++r)
    lastColumnEveryRow +=
        "<row r=\"" + QByteArray::number(r) + "\">" + cell("XFD" + QByteArray::number(r), r) + "</row>";
  // XFD1, then 100,000 rows of one cell in A.
  QByteArray farCornerThenRows = "<row r=\"1\">" + cell("XFD1", 1) + "</row>";
  for (int r = 2; r <= 100001; ++r)
    farCornerThenRows += "<row r=\"" + QByteArray::number(r) + "\">" + cell("A" + QByteArray::number(r), r) + "</row>";
  // Rows without numbers and cells without references follow on; empty
  // cells and rows do not count for the used range.
  const QByteArray unnumbered =
      "<row><c><v>1</v></c><c/><c><v>3</v></c></row><row/><row><c r=\"B3\"><v>4</v></c></row>"
      "<row r=\"9\"><c r=\"D9\"/></row>";
  const struct {
    const char* name;
    QByteArray sheetData;
    int lastRow;
    int lastColumn;
    int cellRow;
    int cellColumn;
    const char* cellText;
  } read[] = {{"10000-cell row", wideRow, 1, 10000, 1, 10000, "10000"},
              {"XFD on every row", lastColumnEveryRow, 20000, 16384, 20000, 16384, "20000"},
              {"XFD1 then 100000 rows", farCornerThenRows, 100001, 16384, 100001, 1, "100001"},
              {"unnumbered rows and cells", unnumbered, 3, 3, 3, 2, "4"}};
  for (const auto& r : read) {
    SCOPED_TRACE(r.name);
    const QString path = folder.file(QStringLiteral("shape.xlsx"));
    ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, mh::testing::SheetXml(r.sheetData)));
    auto book = openOrFail(path);
    ASSERT_TRUE(book);
    // Counted without keeping cells, as the preview's pass does, then read
    // keeping every cell.
    const WholeSheet counted = readThrough(*book, QStringLiteral("表"), 0);
    EXPECT_TRUE(counted.error.isEmpty()) << counted.error.toStdString();
    EXPECT_EQ(counted.lastRow, r.lastRow);
    EXPECT_EQ(counted.lastColumn, r.lastColumn);
    EXPECT_EQ(counted.keptCells, 0);
    const WholeSheet kept = readOrFail(*book, QStringLiteral("表"));
    EXPECT_EQ(kept.lastRow, r.lastRow);
    EXPECT_EQ(kept.lastColumn, r.lastColumn);
    expectCell(kept, r.cellRow, r.cellColumn, Kind::Number, r.cellText);
  }

  const QByteArray longText(WorkbookLimits::kCellBytes + 1, 'x');
  const struct {
    const char* name;
    QByteArray sheetData;
    const char* says;
  } refused[] = {
      {"row past the last row", "<row r=\"1048577\"><c><v>1</v></c></row>", "工作表【表】超过1048576行，无法读取"},
      {"cell past XFD", "<row r=\"1\">" + cell("XFE1", 1) + "</row>", "工作表【表】超过16384列（XFD列），无法读取"},
      {"cell text past its limit",
       "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>" + longText + "</t></is></c></row>",
       "工作表【表】第1行B列的内容超过128KB，无法读取"},
      {"rows out of order", "<row r=\"2\">" + cell("A2", 1) + "</row><row r=\"1\">" + cell("A1", 1) + "</row>",
       "工作表【表】第1行排在第2行之后，行的顺序不对，无法读取"},
      {"cells out of order", "<row r=\"1\">" + cell("B1", 1) + cell("A1", 1) + "</row>",
       "工作表【表】无法读取，文件可能已损坏"},
      {"shared string not in the table", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
       "工作表【表】第1行A列的值无法读取，文件可能已损坏"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    const QString path = folder.file(QStringLiteral("refused.xlsx"));
    ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, mh::testing::SheetXml(r.sheetData)));
    auto book = openOrFail(path);
    ASSERT_TRUE(book);
    // A failed reading leaves nothing that a second one could take for the sheet.
    EXPECT_EQ(readThrough(*book, QStringLiteral("表"), 0).error, QString::fromUtf8(r.says));
    EXPECT_EQ(readThrough(*book, QStringLiteral("表"), 0).error, QString::fromUtf8(r.says));
  }
}

TEST(WorkbookReaderTest, SharedStringsReadWithRichTextAndRefusedPastTheirLimits) {
  TempFolder folder;
  const QByteArray sheet =
      mh::testing::SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row>");
  const QString path = folder.file(QStringLiteral("shared.xlsx"));
  ASSERT_TRUE(mh::testing::WriteXlsxPackage(
      path, sheet,
      mh::testing::SharedStringsXml(
          "<si><t>甲</t></si><si><r><t>乙</t></r><r><t>丙</t></r><rPh><t>yi</t></rPh></si>")));
  {
    auto book = openOrFail(path);
    ASSERT_TRUE(book);
    for (int reading = 1; reading <= 2; ++reading) {  // the table is read for the first
      const WholeSheet s = readOrFail(*book, QStringLiteral("表"));
      expectCell(s, 1, 1, Kind::Text, "乙丙");
      expectCell(s, 1, 2, Kind::Text, "甲");
    }
  }

  QByteArray tooMany;
  tooMany.reserve((WorkbookLimits::kSharedStrings + 1) * 6);
  for (int i = 0; i <= WorkbookLimits::kSharedStrings; ++i) tooMany += "<si/>";
  const struct {
    const char* name;
    QByteArray entries;
    const char* says;
  } refused[] = {
      {"too many strings", tooMany, "共享字符串超过2000000个"},
      {"too many characters", "<si><t>" + QByteArray(WorkbookLimits::kSharedChars + 1, 'x') + "</t></si>",
       "共享字符串共超过16777216个字符"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, sheet, mh::testing::SharedStringsXml(r.entries)));
    auto book = openOrFail(path);
    ASSERT_TRUE(book);
    QString error;
    EXPECT_FALSE(book->openSheet(QStringLiteral("表"), &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(r.says))) << error.toStdString();
  }
}

// Dates past 9999-12-31 in either calendar are no dates: the cell says so
// (its text the number the sheet holds) instead of a year the text cannot
// hold; every moment of 9999-12-31 is still a date.
TEST(WorkbookReaderTest, DateCellsPastTheLastDayAreMarkedAsSuch) {
  TempFolder folder;
  const auto dated = [](const char* ref, const char* serial) {
    return QByteArray("<c r=\"") + ref + "\" s=\"1\"><v>" + serial + "</v></c>";
  };
  const QByteArray sheet = mh::testing::SheetXml(
      "<row r=\"1\">" + dated("A1", "2958465") + dated("B1", "2958465.99998") + dated("C1", "2958466") +
      dated("D1", "2958465.999999999") + dated("E1", "2957003") + dated("F1", "2957004") +
      "<c r=\"G1\" t=\"d\"><v>9999-12-31T00:00:00</v></c><c r=\"H1\" t=\"d\"><v>10000-01-01T00:00:00</v></c>"
      "</row>");
  const struct {
    bool date1904;
    int column;
    Kind kind;
    const char* text;
  } cells[] = {
      {false, 1, Kind::Date, "9999-12-31"},
      {false, 2, Kind::Date, "9999-12-31 23:59:58"},
      {false, 3, Kind::DatePastLastDay, "2958466"},
      {false, 4, Kind::Date, "9999-12-31 23:59:59"},  // its seconds round to a midnight that is no day
      {false, 5, Kind::Date, "9995-12-30"},
      {false, 7, Kind::Date, "9999-12-31"},
      {false, 8, Kind::DatePastLastDay, "10000-01-01"},
      {true, 1, Kind::DatePastLastDay, "2958465"},
      {true, 5, Kind::Date, "9999-12-31"},
      {true, 6, Kind::DatePastLastDay, "2957004"},
  };
  for (const bool date1904 : {false, true}) {
    const QString path = folder.file(QStringLiteral("dates.xlsx"));
    ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, sheet, {}, mh::testing::DateStylesXml(), date1904));
    auto book = openOrFail(path);
    ASSERT_TRUE(book);
    const WholeSheet s = readOrFail(*book, QStringLiteral("表"));
    for (const auto& c : cells)
      if (c.date1904 == date1904) {
        SCOPED_TRACE(std::to_string(c.column) + (date1904 ? " 1904" : " 1900"));
        expectCell(s, 1, c.column, c.kind, c.text);
      }
  }
}

// Texts are written with the format's escapes: "_xHHHH_" is one UTF-16
// unit, "_x005F_" the underscore itself, in shared and inline strings alike.
TEST(WorkbookReaderTest, EscapedCharactersOfSharedAndInlineStringsAreDecoded) {
  TempFolder folder;
  const struct {
    const char* written;
    const char* read;
  } texts[] = {
      {"_x0041_B_x000D_", "AB\r"},
      {"_x005F_x0041_", "_x0041_"},
      {"a_x000d__x000A_b", "a\r\nb"},
      {"_xD83D__xDE00_!", "\xF0\x9F\x98\x80!"},
      {"_xD83D_x", "\xEF\xBF\xBDx"},  // half a pair
      {"_x4E2D__x6587_", "中文"},
      {"_x004G_ _x41_ x0041_ _X0041_", "_x004G_ _x41_ x0041_ _X0041_"},
  };
  QByteArray entries, cells;
  int column = 0;
  for (const auto& t : texts) {
    entries += QByteArray("<si><t xml:space=\"preserve\">") + t.written + "</t></si>";
    const QByteArray ref = spreadsheet::columnLetters(++column).toLatin1() + "1";
    cells += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(column - 1) + "</v></c>";
  }
  QByteArray inlineCells;
  column = 0;
  for (const auto& t : texts)
    inlineCells += "<c r=\"" + spreadsheet::columnLetters(++column).toLatin1() +
                   "2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + t.written + "</t></is></c>";
  const QString path = folder.file(QStringLiteral("escapes.xlsx"));
  ASSERT_TRUE(mh::testing::WriteXlsxPackage(
      path, mh::testing::SheetXml("<row r=\"1\">" + cells + "</row><row r=\"2\">" + inlineCells + "</row>"),
      mh::testing::SharedStringsXml(entries)));
  auto book = openOrFail(path);
  ASSERT_TRUE(book);
  const WholeSheet s = readOrFail(*book, QStringLiteral("表"));
  column = 0;
  for (const auto& t : texts) {
    ++column;
    SCOPED_TRACE(t.written);
    expectCell(s, 1, column, Kind::Text, t.read);
    expectCell(s, 2, column, Kind::Text, t.read);
  }
}

// A value no reader takes for what its cell says refuses the sheet naming
// the cell; a number cell whose value is no finite number is a number that
// is not finite, kept with its own text for the import to refuse quoting
// it; an empty value is an empty cell.
TEST(WorkbookReaderTest, CellsWhoseValueCannotBeReadAreNamedAndEmptyValuesAreEmptyCells) {
  TempFolder folder;
  const QByteArray good = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
  const auto row2 = [&](const QByteArray& c3) {
    return mh::testing::SheetXml(good + "<row r=\"2\"><c r=\"A2\"><v>2</v></c>" + c3 + "</row>");
  };
  const QByteArray digits400(400, '7');
  static const char kNulValue[] = "<c r=\"C2\"><v>1\0</v></c>";
  const struct {
    const char* name;
    QByteArray cell;
  } unreadable[] = {
      {"a shared string not in the table", "<c r=\"C2\" t=\"s\"><v>3</v></c>"},
      {"an element inside the value", "<c r=\"C2\"><v>1<b/></v></c>"},
      {"ill-formed UTF-8", "<c r=\"C2\" t=\"inlineStr\"><is><t>a\xC3(</t></is></c>"},
      {"a NUL", QByteArray::fromRawData(kNulValue, sizeof kNulValue - 1)},
      {"a lone surrogate", "<c r=\"C2\" t=\"inlineStr\"><is><t>&#xD800;</t></is></c>"},
  };
  for (const auto& u : unreadable) {
    SCOPED_TRACE(u.name);
    const QString path = folder.file(QStringLiteral("unreadable.xlsx"));
    ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, row2(u.cell),
                                              mh::testing::SharedStringsXml("<si><t>甲</t></si>")));
    auto book = openOrFail(path);
    ASSERT_TRUE(book);
    EXPECT_EQ(readThrough(*book, QStringLiteral("表"), 0).error,
              QStringLiteral("工作表【表】第2行C列的值无法读取，文件可能已损坏"));
  }

  const QByteArray noNumbers[] = {"1e400", digits400, "Infinity", "-inf", "NaN", "1,5", "0x10", "１２"};
  for (const QByteArray& text : noNumbers) {
    SCOPED_TRACE(text.toStdString());
    const QString path = folder.file(QStringLiteral("no-number.xlsx"));
    ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, row2("<c r=\"C2\" s=\"1\"><v> " + text + " </v></c>"), {},
                                              mh::testing::DateStylesXml()));
    auto book = openOrFail(path);
    ASSERT_TRUE(book);
    const WholeSheet s = readOrFail(*book, QStringLiteral("表"));
    expectCell(s, 2, 3, Kind::Number, text.constData());
    EXPECT_FALSE(std::isfinite(s.cell(2, 3).number));
  }

  const QString path = folder.file(QStringLiteral("empty.xlsx"));
  ASSERT_TRUE(mh::testing::WriteXlsxPackage(
      path, row2("<c r=\"B2\"><v></v></c><c r=\"C2\" t=\"s\"><v/></c><c r=\"D2\" t=\"b\"><v> </v></c>"
                 "<c r=\"E2\" t=\"str\"><v></v></c>")));
  auto book = openOrFail(path);
  ASSERT_TRUE(book);
  const WholeSheet s = readOrFail(*book, QStringLiteral("表"));
  expectCell(s, 2, 1, Kind::Number, "2");
  for (const int column : {2, 3, 4}) expectCell(s, 2, column, Kind::Empty, "");
  expectCell(s, 2, 5, Kind::Text, "");  // a formula's empty text
}

// .xls files whose lengths do not fit where they stand, made from the kept
// workbook (a directory entry's name longer than an entry, a number format
// past its record, a sheet's name past its record, a phonetic block reaching
// past the shared strings' last record) are refused as damaged; shared
// strings cut over CONTINUE records as the format allows read.
TEST(WorkbookReaderTest, XlsFilesWhoseLengthsDoNotFitAreRefusedAsDamaged) {
  for (const char* name : {"hostile-directory-name.xls", "hostile-format-length.xls", "hostile-sheet-name.xls",
                           "hostile-phonetic.xls"}) {
    SCOPED_TRACE(name);
    QString error;
    EXPECT_FALSE(WorkbookReader::open(fixture(name), &error));
    EXPECT_EQ(error, QStringLiteral("无法读取这个EXCEL文件（文件已损坏、已加密或不是EXCEL工作簿）：") + fixture(name));
  }
  // Texts of 5,000 to 8,200 bytes, one with 1,500 rich-text runs, each cut
  // once between the table's records; and a table whose last text runs
  // over three records.
  for (const char* name : {"long-strings.xls", "shared-string-over-three-records.xls"}) {
    SCOPED_TRACE(name);
    auto book = openOrFail(fixture(name));
    ASSERT_TRUE(book);
    const WholeSheet s = readOrFail(*book, book->sheetNames().first());
    expectCell(s, 2, 1, Kind::Text, "甲乙丙");
    expectCell(s, 5, 4, Kind::Text, "尾");
  }
}

// A sheet LibreOffice Calc saved (fixtures/make-mixed-texts.py): texts
// mixing Chinese and Latin letters of 1 to 10,000 characters, each change
// of script a formatting run, so texts are cut between the shared strings'
// records with their runs after their last characters, one runs over three
// records and one's runs reach into the next record. Every cell reads as
// LibreOffice's own CSV export of the file has it.
TEST(WorkbookReaderTest, XlsTextsOfEveryLengthSavedByLibreOfficeReadAsItExportsThem) {
  QFile csv(fixture("mixed-texts.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  QVector<QStringList> expected;
  for (const QByteArray& line : csv.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    QStringList fields = QString::fromUtf8(line).split(QLatin1Char(','));
    for (QString& f : fields)
      if (f.startsWith(QLatin1Char('"'))) f = f.mid(1, f.size() - 2);  // the texts hold no quotes or commas
    expected << fields;
  }
  ASSERT_EQ(expected.size(), 61);
  EXPECT_EQ(expected[41][1].size(), 10000);

  auto book = openOrFail(fixture("mixed-texts.xls"));
  ASSERT_TRUE(book);
  const WholeSheet s = readOrFail(*book, book->sheetNames().first());
  ASSERT_EQ(s.lastRow, 61);
  for (int row = 1; row <= 61; ++row)
    for (int column = 1; column <= 3; ++column)
      ASSERT_EQ(s.displayText(row, column), expected[row - 1][column - 1])
          << spreadsheet::columnLetters(column).toStdString() << row;
}

// An Excel 5.0/95 workbook (no program at hand writes one any more) made by
// hand: its texts are bytes of the code page its CODEPAGE record names, GBK
// here, and its sheet names, number formats and text cells are read in it.
// An older one is refused saying so.
TEST(WorkbookReaderTest, ExcelFiveTextsReadInTheWorkbooksCodePageAndOlderWorkbooksAreRefused) {
  using mh::testing::BiffRecord;
  using mh::testing::le16;
  using mh::testing::le32;
  const QByteArray bof = BiffRecord(0x0809, le16(0x0500) + le16(0x0005) + le16(0) + le16(0));
  const QByteArray sheetBof = BiffRecord(0x0809, le16(0x0500) + le16(0x0010) + le16(0) + le16(0));
  const QByteArray eof = BiffRecord(0x000A, {});
  const QByteArray sheetName = QByteArray::fromHex("b1edb8f1");          // 表格 in GBK
  const QByteArray cellText = QByteArray::fromHex("b8b6bfee41");         // 付款A
  const QByteArray head = bof + BiffRecord(0x0042, le16(936));
  const quint32 sheetAt = quint32(head.size() + 4 + 7 + sheetName.size() + eof.size());
  QByteArray stream = head + BiffRecord(0x0085, le32(sheetAt) + le16(0) + char(sheetName.size()) + sheetName) + eof;
  stream += sheetBof;
  stream += BiffRecord(0x0204, le16(0) + le16(0) + le16(15) + le16(cellText.size()) + cellText);
  stream += BiffRecord(0x027E, le16(1) + le16(1) + le16(15) + le32((12345u << 2) | 0x03));  // 123.45
  stream += eof;
  stream += QByteArray(4608 - stream.size(), '\0');
  TempFolder folder;
  folder.write(QStringLiteral("old.xls"), mh::testing::XlsFile(stream));
  auto book = openOrFail(folder.file(QStringLiteral("old.xls")));
  ASSERT_TRUE(book);
  ASSERT_EQ(book->sheetNames(), QStringList{QStringLiteral("表格")});
  const WholeSheet s = readOrFail(*book, QStringLiteral("表格"));
  expectCell(s, 1, 1, Kind::Text, "付款A");
  expectCell(s, 2, 2, Kind::Number, "123.45");

  // A workbook stream of Excel 4.0 (its opening record 0x0409) is refused
  // saying which format it is.
  QByteArray older = BiffRecord(0x0409, le16(0) + le16(0x0010) + le16(0)) + eof;
  older += QByteArray(4608 - older.size(), '\0');
  folder.write(QStringLiteral("older.xls"), mh::testing::XlsFile(older));
  QString error;
  EXPECT_FALSE(WorkbookReader::open(folder.file(QStringLiteral("older.xls")), &error));
  EXPECT_EQ(error, QStringLiteral("这个EXCEL文件是Excel 5.0以前的格式，无法读取；请在电子表格程序中另存为新格式后再选择它：") +
                       folder.file(QStringLiteral("older.xls")));
}

// Hand-made workbooks whose sizes the format cannot hold: a phonetic block
// of 0xFFFFFFF0 bytes with no record after the shared strings (alone, and
// among other records), a text running past the table's last record, a
// shared string that is not in the table, and a second used range claiming
// rows 0..0xFFFFFFFF and columns 0..0xFFFF. Each is refused as damaged,
// the workbook or its sheet; the same workbook with sound sizes reads.
TEST(WorkbookReaderTest, XlsSizesPastWhatTheFileHoldsAreRefusedAsDamaged) {
  using mh::testing::BiffRecord;
  using mh::testing::le16;
  using mh::testing::le32;
  const auto sst = [](const QByteArray& strings, int count) {
    return BiffRecord(0x00FC, le32(count) + le32(count) + strings);
  };
  const QByteArray ab = le16(2) + mh::testing::BiffText8("ab");
  const QByteArray cd = le16(2) + mh::testing::BiffText8("cd");
  // "cd" with phonetic data of 0xFFFFFFF0 bytes after it.
  const QByteArray phonetic = le16(2) + QByteArray(1, char(0x04)) + le32(0xFFFFFFF0) + "cd";
  const auto labelSst = [](int row, int column, quint32 index) {
    return BiffRecord(0x00FD, le16(row) + le16(column) + le16(15) + le32(index));
  };
  const auto dimension = [](quint32 rowEnd, quint16 columnEnd) {
    return BiffRecord(0x0200, le32(0) + le32(rowEnd) + le16(0) + le16(columnEnd) + le16(0));
  };
  const QByteArray number = BiffRecord(0x0203, le16(1) + le16(0) + le16(15) + QByteArray::fromHex("000000000000f83f"));
  const QByteArray format = BiffRecord(0x041E, le16(164) + le16(4) + mh::testing::BiffText8("0.00"));
  const QVector<QByteArray> cells = {dimension(2, 2), labelSst(0, 0, 0), labelSst(0, 1, 1), number};
  // A text cell of its own (not in the table) that declares count characters.
  const auto label = [](int row, int column, int count, const QByteArray& latin1) {
    return BiffRecord(0x0204, le16(row) + le16(column) + le16(15) + le16(count) + mh::testing::BiffText8(latin1));
  };
  enum Outcome { Reads, BookDamaged, SheetDamaged };
  struct Case {
    const char* what;
    QVector<QByteArray> globals, sheet;
    Outcome outcome;
  } cases[] = {
      {"sound", {sst(ab + cd, 2)}, cells, Reads},
      {"phonetic block, no record after", {sst(ab + phonetic, 2)}, cells, BookDamaged},
      {"phonetic block among other records",
       {BiffRecord(0x0042, le16(1200)), format, sst(ab + phonetic, 2), BiffRecord(0x0022, le16(0))},
       cells,
       BookDamaged},
      {"text past the last record", {sst(ab + le16(40) + mh::testing::BiffText8("cd"), 2)}, cells, BookDamaged},
      {"more strings than the table holds", {sst(ab + cd, 3)}, cells, BookDamaged},
      {"shared string not in the table", {sst(ab + cd, 2)}, {labelSst(0, 0, 2)}, SheetDamaged},
      {"text cell that just fits its record", {sst(ab + cd, 2)}, cells + QVector{label(1, 1, 2, "ef")}, Reads},
      {"text cell longer than its record", {sst(ab + cd, 2)}, cells + QVector{label(1, 1, 40, "ef")}, SheetDamaged},
      {"second used range past the format", {sst(ab + cd, 2)}, cells + QVector{dimension(0xFFFFFFFF, 0xFFFF)},
       SheetDamaged},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = folder.file(QStringLiteral("made.xls"));
    folder.write(QStringLiteral("made.xls"), mh::testing::XlsFile(mh::testing::BiffStream(c.globals, c.sheet)));
    QString error;
    auto book = WorkbookReader::open(path, &error);
    if (c.outcome == BookDamaged) {
      EXPECT_FALSE(book);
      EXPECT_EQ(error, QStringLiteral("无法读取这个EXCEL文件（文件已损坏、已加密或不是EXCEL工作簿）：") + path);
      continue;
    }
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(book->sheetNames(), QStringList{QStringLiteral("表")});
    const WholeSheet s = readThrough(*book, QStringLiteral("表"));
    if (c.outcome == SheetDamaged) {
      EXPECT_EQ(s.error, QStringLiteral("工作表【表】无法读取，文件可能已损坏"));
      continue;
    }
    EXPECT_EQ(s.error, QString());
    expectCell(s, 1, 1, Kind::Text, "ab");
    expectCell(s, 1, 2, Kind::Text, "cd");
    expectCell(s, 2, 1, Kind::Number, "1.5");
  }
}

// Values at the edges of the rules for turning cells into texts read alike
// from an .xlsx and an .xls: a time of 00:00 is a time (not the day before
// 1900-01-01), as 00:01 is; the last moment of 9999-12-31 is that day, the
// next midnight no date; a number whose 16th digit is an exact half
// rounds away from zero; a number too small for a double (only an .xlsx
// spells numbers out) is 0. LibreOffice Calc shows the .xls's cells so
// (0:00, 12/31/9999, -770506320829527, 100000000000001).
TEST(WorkbookReaderTest, ValuesAtTheEdgesOfTheRulesReadAlikeFromXlsxAndXls) {
  using mh::testing::BiffRecord;
  using mh::testing::le16;
  using mh::testing::le32;
  // Cell formats 0 general, 1 a date (yyyy-mm-dd), 2 a time (h:mm).
  const int formats[] = {0, 14, 20};
  const struct {
    const char* value;
    int format;
    Kind kind;
    const char* text;
  } cells[] = {
      {"0", 2, Kind::Date, "00:00:00"},
      {"0.000694444444444444", 2, Kind::Date, "00:01:00"},
      {"0.5", 2, Kind::Date, "12:00:00"},
      {"0.999999999", 2, Kind::Date, "23:59:59"},
      {"2958465.99999999", 1, Kind::Date, "9999-12-31 23:59:59"},
      {"2958465.999999999", 1, Kind::Date, "9999-12-31 23:59:59"},
      {"2958466", 1, Kind::DatePastLastDay, "2958466"},
      {"-770506320829526.5", 0, Kind::Number, "-770506320829527"},
      {"100000000000000.5", 0, Kind::Number, "100000000000001"},
      {"999999999999999.5", 0, Kind::Number, "1e+15"},
      {"1e-400", 0, Kind::Number, "0"},
      {"-2e-324", 0, Kind::Number, "0"},
      {"4.9e-324", 0, Kind::Number, "5e-324"},
  };
  QByteArray sheetData = "<row r=\"1\">";
  QByteArray styles =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><cellXfs count=\"3\">";
  // The sheet's used range first (LibreOffice reads column A only behind it).
  QVector<QByteArray> globals,
      records{BiffRecord(0x0200, le32(0) + le32(1) + le16(0) + le16(std::size(cells)) + le16(0))};
  for (const int format : formats) {
    styles += "<xf numFmtId=\"" + QByteArray::number(format) + "\" applyNumberFormat=\"1\"/>";
    globals << BiffRecord(0x00E0, le16(0) + le16(format) + QByteArray(16, '\0'));
  }
  styles += "</cellXfs></styleSheet>";
  int column = 0;
  for (const auto& c : cells) {
    const QByteArray ref = spreadsheet::columnLetters(++column).toLatin1() + "1";
    sheetData += "<c r=\"" + ref + "\" s=\"" + QByteArray::number(c.format) + "\"><v>" + c.value + "</v></c>";
    double number = 0;
    if (std::from_chars(c.value, c.value + strlen(c.value), number).ec == std::errc())
      records << BiffRecord(
          0x0203, le16(0) + le16(column - 1) + le16(c.format) + QByteArray(reinterpret_cast<const char*>(&number), 8));
  }
  sheetData += "</row>";
  TempFolder folder;
  ASSERT_TRUE(mh::testing::WriteXlsxPackage(folder.file(QStringLiteral("edges.xlsx")), mh::testing::SheetXml(sheetData),
                                            {}, styles));
  folder.write(QStringLiteral("edges.xls"), mh::testing::XlsFile(mh::testing::BiffStream(globals, records)));
  for (const char* name : {"edges.xlsx", "edges.xls"}) {
    SCOPED_TRACE(name);
    auto book = openOrFail(folder.file(QString::fromLatin1(name)));
    ASSERT_TRUE(book);
    const WholeSheet s = readOrFail(*book, book->sheetNames().first());
    column = 0;
    for (const auto& c : cells) {
      ++column;
      SCOPED_TRACE(c.value);
      if (QByteArray(name).endsWith(".xls") && QByteArray(c.value).contains("e-")) continue;  // no double
      expectCell(s, 1, column, c.kind, c.text);
    }
  }
}

// A table of shared strings claiming far more strings than its few bytes
// hold: the most the reader takes (2000000) and 2^31. Each is refused at
// once, having set aside no more room than the file could fill: the read
// runs in a child process whose memory may grow by 16 MB only, which
// room for the claimed count (48 MB of entries) would exceed.
TEST(WorkbookReaderTest, XlsSharedStringsClaimingMillionsSetAsideOnlyWhatTheFileHolds) {
  using mh::testing::BiffRecord;
  using mh::testing::le16;
  using mh::testing::le32;
  const QByteArray strings = le16(2) + mh::testing::BiffText8("ab") + le16(2) + mh::testing::BiffText8("cd");
  const struct {
    quint32 claimed;
    const char* refusal;
  } cases[] = {{quint32(WorkbookLimits::kSharedStrings), "无法读取这个EXCEL文件（文件已损坏、已加密或不是EXCEL工作簿）："},
               {0x80000000u, "这个EXCEL工作簿的共享字符串超过2000000个，无法读取："}};
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.claimed);
    const QString path = folder.file(QStringLiteral("claims.xls"));
    folder.write(QStringLiteral("claims.xls"),
                 mh::testing::XlsFile(mh::testing::BiffStream(
                     {BiffRecord(0x00FC, le32(c.claimed) + le32(c.claimed) + strings)}, {})));
    const mh::testing::ChildOutcome child = mh::testing::InChildProcess(
        [&] {
          QString error;
          const bool opened = bool(WorkbookReader::open(path, &error));
          return (opened ? QStringLiteral("opened") : error).toUtf8();
        },
        10000, qint64(16) << 20);
    ASSERT_EQ(child.end, mh::testing::ChildOutcome::End::Said) << child.describe().constData();
    EXPECT_EQ(QString::fromUtf8(child.said), QString::fromUtf8(c.refusal) + path);
  }
}

// A text continued in CONTINUE records takes the width each record's own
// flags give: a writer keeps Latin letters one byte a character and
// switches to two at the first Chinese one, and back, starting each record
// with the flags of its characters. Shared strings (one starting narrow,
// one wide; LibreOffice Calc reads them so) and a formula's text result
// (its STRING record) alike.
TEST(WorkbookReaderTest, XlsTextsContinuedInRecordsOfAnotherWidthReadWhole) {
  using mh::testing::BiffRecord;
  using mh::testing::le16;
  using mh::testing::le32;
  const auto narrow = [](const char* latin1) { return QByteArray(1, '\0') + latin1; };
  const auto wide = [](const QString& text) {
    return QByteArray(1, '\1') + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  };
  // "ab甲乙cd" over three records, then "丙丁ef" over two.
  const QByteArray sst = BiffRecord(0x00FC, le32(2) + le32(2) + le16(6) + narrow("ab")) +
                         BiffRecord(0x003C, wide(QStringLiteral("甲乙"))) +
                         BiffRecord(0x003C, narrow("cd") + le16(4) + wide(QStringLiteral("丙丁"))) +
                         BiffRecord(0x003C, narrow("ef"));
  const auto labelSst = [](int column, quint32 index) {
    return BiffRecord(0x00FD, le16(0) + le16(column) + le16(15) + le32(index));
  };
  // A formula whose text result follows in its STRING record: the result
  // field says "a text", the formula itself is the same text as a constant.
  const auto formula = [](int column, const QString& text) {
    const QByteArray constant = QByteArray(1, '\x17') + char(text.size()) + '\1' +
                                QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return BiffRecord(0x0006, le16(0) + le16(column) + le16(15) + QByteArray::fromHex("000000000000ffff") + le16(0) +
                                  le32(0) + le16(constant.size()) + constant);
  };
  const QVector<QByteArray> cells = {
      BiffRecord(0x0200, le32(0) + le32(1) + le16(0) + le16(4) + le16(0)),  // the used range
      labelSst(0, 0),
      labelSst(1, 1),
      formula(2, QStringLiteral("ab甲乙cd")),
      BiffRecord(0x0207, le16(6) + narrow("ab")) + BiffRecord(0x003C, wide(QStringLiteral("甲乙"))) +
          BiffRecord(0x003C, narrow("cd")),
      formula(3, QStringLiteral("丙丁ef")),
      BiffRecord(0x0207, le16(4) + wide(QStringLiteral("丙丁"))) + BiffRecord(0x003C, narrow("ef"))};
  TempFolder folder;
  const QString path = folder.file(QStringLiteral("widths.xls"));
  folder.write(QStringLiteral("widths.xls"), mh::testing::XlsFile(mh::testing::BiffStream({sst}, cells)));
  auto book = openOrFail(path);
  ASSERT_TRUE(book);
  const WholeSheet s = readOrFail(*book, QStringLiteral("表"));
  expectCell(s, 1, 1, Kind::Text, "ab甲乙cd");
  expectCell(s, 1, 2, Kind::Text, "丙丁ef");
  expectCell(s, 1, 3, Kind::Text, "ab甲乙cd");
  expectCell(s, 1, 4, Kind::Text, "丙丁ef");
}
