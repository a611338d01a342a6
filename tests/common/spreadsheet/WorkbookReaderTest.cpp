// Workbooks written by libxlsxwriter (and kept files the same workbook
// became when LibreOffice Calc saved it as .xlsx and .xls) read back cell by cell; damaged, foreign and oversized files
// refused without being changed.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "TempFolder.h"
#include "XlsxFiles.h"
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

SheetContents readOrFail(WorkbookReader& book, const QString& sheet) {
  SheetContents out;
  QString error;
  EXPECT_TRUE(book.readSheet(sheet, out, &error)) << error.toStdString();
  return out;
}

void expectCell(const SheetContents& s, int row, int column, Kind kind, const char* text) {
  SCOPED_TRACE(spreadsheet::columnLetters(column).toStdString() + std::to_string(row));
  EXPECT_EQ(s.cell(row, column).kind, kind);
  EXPECT_EQ(s.cell(row, column).text, QString::fromUtf8(text));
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

// booleans false: libfreexl hands out no boolean cells of an .xls (they read empty).
void expectDetailSheet(WorkbookReader& book, bool booleans = true) {
  EXPECT_EQ(book.sheetNames(), (QStringList{QStringLiteral("明细"), QStringLiteral("Sheet2")}));
  const SheetContents s = readOrFail(book, QStringLiteral("明细"));
  EXPECT_EQ(s.lastRow, 5);
  EXPECT_EQ(s.lastColumn, 4);
  expectCell(s, 1, 2, Kind::Text, "金额");
  expectCell(s, 2, 1, Kind::Text, "甲乙丙");
  expectCell(s, 2, 2, Kind::Number, "0.3");
  expectCell(s, 2, 3, Kind::Date, "2024-01-05");
  if (booleans)
    expectCell(s, 2, 4, Kind::Boolean, "TRUE");
  else
    expectCell(s, 2, 4, Kind::Empty, "");
  expectCell(s, 3, 1, Kind::Text, "'abc");
  expectCell(s, 3, 2, Kind::Number, "-12.5");
  expectCell(s, 3, 3, Kind::Date, "2024-01-05 13:45:30");
  if (booleans)
    expectCell(s, 3, 4, Kind::Boolean, "FALSE");
  else
    expectCell(s, 3, 4, Kind::Empty, "");
  expectCell(s, 4, 1, Kind::Empty, "");
  expectCell(s, 5, 1, Kind::Empty, "");
  expectCell(s, 5, 2, Kind::Number, "1e+20");
  expectCell(s, 5, 4, Kind::Text, "尾");
  const SheetContents other = readOrFail(book, QStringLiteral("Sheet2"));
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
                 {2.0 / 3.0, "0.666666666666667"}};
  for (const auto& n : numbers) EXPECT_EQ(spreadsheet::numberText(n.value), QString::fromLatin1(n.text)) << n.text;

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
               {43830.99999999, false, "2020-01-01"},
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
      SheetContents none;
      QString error;
      EXPECT_FALSE(book->readSheet(QStringLiteral("没有"), none, &error));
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
    expectDetailSheet(*book, QString::fromUtf8(name).endsWith(QStringLiteral(".xlsx")));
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
  const struct {
    const char* file;
    const char* says;
  } refused[] = {{"text.xlsx", "这不是EXCEL工作簿"},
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
  SheetContents out;
  EXPECT_FALSE(book->readSheet(QStringLiteral("明细"), out, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("解压后过大"))) << error.toStdString();
  EXPECT_EQ(out.lastRow, 0);
}

TEST(WorkbookReaderTest, ALargeSheetReadsWholeAcrossItsPieces) {
  // Large enough (over 4 MB of sheet XML) to be parsed in pieces on several cores.
  TempFolder folder;
  const int rows = 60000;
  FixtureSheet sheet{QStringLiteral("大表"), {}};
  sheet.rows.reserve(rows);
  for (int r = 1; r <= rows; ++r)
    sheet.rows.append({QStringLiteral("行%1").arg(r), r * 0.5, QStringLiteral("第%1").arg(r % 7)});
  const QString path = folder.file(QStringLiteral("large.xlsx"));
  ASSERT_TRUE(mh::testing::WriteXlsx(path, {sheet}));
  auto book = openOrFail(path);
  ASSERT_TRUE(book);
  const SheetContents s = readOrFail(*book, QStringLiteral("大表"));
  ASSERT_EQ(s.lastRow, rows);
  EXPECT_EQ(s.lastColumn, 3);
  int wrong = 0;
  for (int r = 1; r <= rows; ++r) {
    const bool right = s.cell(r, 1).text == QStringLiteral("行%1").arg(r) &&
                       s.cell(r, 2).text == QString::number(r * 0.5) &&
                       s.cell(r, 3).text == QStringLiteral("第%1").arg(r % 7);
    if (!right && ++wrong <= 3) ADD_FAILURE() << "row " << r << ": " << s.cell(r, 1).text.toStdString();
  }
  EXPECT_EQ(wrong, 0);
}
